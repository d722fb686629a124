// Web back end: the calls between the program and its page.
//
// Provides: the few operations the page's script offers the program (build
// the dialog's elements, move and show it, read and write control texts,
// focus, hand the user's actions to a listener, the report box, the end of
// the program, opening a tab, the page font's metrics and the browser's date
// facts), and the way back from the program's stack to the page's events.
// Texts cross as UTF-8. The script behind them is site/page.js; the program
// reaches it through the module's `page` object, and the page calls back
// through the module's exports zv_page_message and zv_report_closed.
// Leaves out: everything the program decides itself (layout, keyboard
// behaviour, texts), which stays in C++.
#ifndef ZELVORA_PLATFORM_WEB_PAGE_BRIDGE_H_
#define ZELVORA_PLATFORM_WEB_PAGE_BRIDGE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora::web {

struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The page font's measures, in CSS pixels.
struct FontMeasures {
  std::int32_t latin_letters_width = 0;  // the 52 Latin letters, rounded
  std::int32_t height = 0;               // ascent and descent, rounded
  // What an input field's width holds besides its text: borders, padding
  // and the caret.
  std::int32_t field_chrome = 0;
};

// What the user did, as the page queues it.
struct PageMessage {
  enum class Kind : std::uint8_t { kNone, kCommand, kKey };
  Kind kind = Kind::kNone;
  int control = -1;        // index in template order; -1 when none
  std::uint16_t code = 0;  // the notification, or the virtual key
  bool shift = false;      // Shift held with the key
};

// What the page calls back with, from its own events.
class PageListener {
 public:
  virtual ~PageListener() = default;
  virtual void OnPageMessage(const PageMessage& message) = 0;
  virtual void OnReportClosed() = 0;
};

// Control classes as the page builds them.
enum class PageControl : std::uint8_t {
  kPushButton,
  kDefaultPushButton,
  kInputField,   // takes only what fits its width
  kOutputField,  // read-only, scrolls
  kLabel,        // names the field that follows it
  kPanel,        // reports clicks and double clicks
};

class PageBridge {
 public:
  FontMeasures MeasureFont() const;
  std::int32_t TextWidth(std::string_view utf8) const;

  // A new, hidden dialog; its controls follow in template order.
  void CreateDialog(std::string_view caption, std::int32_t client_width,
                    std::int32_t client_height) const;
  // `text_line`: for an input field, the width in pixels that its text may
  // take; 0 for the others.
  void AddControl(PageControl kind, std::string_view utf8,
                  const PixelRect& rect, bool tab_stop,
                  std::int32_t text_line) const;
  void RemoveDialog() const;

  // The dialog's outer rectangle and the desktop area's size, in pixels of
  // the area (its top-left corner is 0, 0).
  PixelRect DialogRect() const;
  std::int32_t DesktopWidth() const;
  std::int32_t DesktopHeight() const;
  void PlaceDialog(const PixelRect& outer, bool show) const;

  void SetText(int control, std::string_view utf8) const;
  std::string Text(int control) const;
  void Focus(int control) const;

  // From now on every action of the user goes to `listener`, from the
  // page's event.
  void Listen(PageListener& listener) const;

  // Shows the modal report box over the page; once it is closed, the page
  // tells `listener`.
  void ShowReport(std::string_view text_utf8, std::string_view caption_utf8,
                  PageListener& listener) const;

  // Leaves the program's stack for the page's event loop, with the runtime
  // alive: what the program does next, it does from a page's event.
  [[noreturn]] void LeaveToPage() const;

  // The page says the program has ended; the program leaves for good.
  [[noreturn]] void EndProgram(std::uint32_t exit_code) const;

  void OpenInNewTab(std::string_view address) const;

  // A fact the browser gives about its language and date formats; empty
  // when it has none. See site/page.js for the names.
  std::string LocaleFact(std::string_view name) const;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_PAGE_BRIDGE_H_
