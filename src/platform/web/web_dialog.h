// Web back end: one dialog on the page, built from a layout table.
//
// Provides: the dialog's elements in pixels from the page font's dialog base
// units (widened where a one-line label or the input field's sample would
// not fit the page font), created hidden; the input field's text line as
// wide as the field in the font's own units, as the platform's field holds
// what its width shows (and never less than the sample code); the handles of
// the dialog and its controls; the keyboard rules of the dialog manager
// (ui/dialog_keyboard.h) turned into focus changes and commands; the end of the
// dialog with its result; and the removal of its elements when it is destroyed.
// Leaves out: every control kind and style the table does not use, and
// mnemonics.
#ifndef ZELVORA_PLATFORM_WEB_WEB_DIALOG_H_
#define ZELVORA_PLATFORM_WEB_WEB_DIALOG_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/web/page_bridge.h"
#include "ui/dialog_layout.h"
#include "ui/dialog_platform.h"
#include "ui/dialog_units.h"

namespace zelvora::web {

class WebDialog {
 public:
  struct Control {
    int index;  // template order, as the page numbers its elements
    const ControlTemplate* layout;
  };

  // A command as WM_COMMAND carries it.
  struct Command {
    int id;
    std::uint16_t notification;
    WindowHandle control;
  };

  WebDialog(const DialogTemplate& layout, const PageBridge& page);
  WebDialog(const WebDialog&) = delete;
  WebDialog& operator=(const WebDialog&) = delete;
  ~WebDialog();

  WindowHandle Handle() { return this; }
  static WebDialog* FromHandle(WindowHandle handle);

  // The first control with identifier `id` in table order, or nullptr.
  const Control* ControlById(int id) const;
  WindowHandle HandleOf(const Control& control) const;

  // The tab stop the platform gives the focus to after initialisation.
  WindowHandle FirstTabStop() const;

  // What a message from the page asks for: the command it gives, after the
  // focus changes that the keyboard rules make.
  std::optional<Command> Translate(const PageMessage& message) const;

  void End(std::intptr_t result);
  bool Ended() const { return ended_; }
  std::intptr_t Result() const { return result_; }

 private:
  void Build();
  DialogBaseUnits UnitsForPage(const FontMeasures& font) const;

  const DialogTemplate& layout_;
  const PageBridge& page_;
  std::vector<Control> controls_;
  bool ended_ = false;
  std::intptr_t result_ = 0;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_WEB_DIALOG_H_
