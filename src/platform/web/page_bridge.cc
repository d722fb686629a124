#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// Each import hands its work to the page object the module was started with
// (Module.page); strings come back in memory the program frees. The page's
// calls into the program (main and the exports) catch the "unwind" that
// emscripten_exit_with_live_runtime throws where the program leaves to the
// page from inside one of them (a report box, the end).

// clang-format off
EM_JS(void, zv_measure_font, (std::int32_t* out), {
  const m = Module.page.measureFont();
  HEAP32[out >> 2] = m.lettersWidth;
  HEAP32[(out >> 2) + 1] = m.height;
  HEAP32[(out >> 2) + 2] = m.fieldChrome;
});
EM_JS(std::int32_t, zv_text_width, (const char* text, std::size_t size), {
  return Module.page.textWidth(UTF8ToString(text, size));
});
EM_JS(void, zv_create_dialog, (const char* caption, std::size_t size,
                               std::int32_t width, std::int32_t height), {
  Module.page.createDialog(UTF8ToString(caption, size), width, height);
});
EM_JS(void, zv_add_control, (int kind, const char* text, std::size_t size,
                             std::int32_t x, std::int32_t y, std::int32_t cx,
                             std::int32_t cy, int tab_stop,
                             std::int32_t text_line), {
  Module.page.addControl(kind, UTF8ToString(text, size), x, y, cx, cy,
                         tab_stop !== 0, text_line);
});
EM_JS(void, zv_remove_dialog, (), { Module.page.removeDialog(); });
EM_JS(void, zv_dialog_rect, (std::int32_t* out), {
  const r = Module.page.dialogRect();
  HEAP32[out >> 2] = r.left;
  HEAP32[(out >> 2) + 1] = r.top;
  HEAP32[(out >> 2) + 2] = r.width;
  HEAP32[(out >> 2) + 3] = r.height;
});
EM_JS(std::int32_t, zv_desktop_width, (), {
  return Module.page.desktopSize().width;
});
EM_JS(std::int32_t, zv_desktop_height, (), {
  return Module.page.desktopSize().height;
});
EM_JS(void, zv_place_dialog, (std::int32_t x, std::int32_t y, std::int32_t cx,
                              std::int32_t cy, int show), {
  Module.page.placeDialog(x, y, cx, cy, show !== 0);
});
EM_JS(void, zv_set_text, (int control, const char* text, std::size_t size), {
  Module.page.setText(control, UTF8ToString(text, size));
});
EM_JS(char*, zv_text, (int control), {
  const text = Module.page.text(control);
  const size = lengthBytesUTF8(text) + 1;
  const memory = _malloc(size);
  stringToUTF8(text, memory, size);
  return memory;
});
EM_JS(void, zv_focus, (int control), { Module.page.focus(control); });
EM_JS(void, zv_listen, (void* listener), {
  Module.page.receiver = (packed) => {
    try {
      _zv_page_message(listener, packed);
    } catch (e) {
      if (e !== 'unwind') throw e;
    }
  };
});
EM_JS(void, zv_show_report, (const char* text, std::size_t text_size,
                             const char* caption, std::size_t caption_size,
                             void* listener), {
  Module.page.showReport(UTF8ToString(text, text_size),
                         UTF8ToString(caption, caption_size)).then(() => {
    try {
      _zv_report_closed(listener);
    } catch (e) {
      if (e !== 'unwind') throw e;
    }
  });
});
EM_JS(void, zv_end_program, (std::uint32_t exit_code), {
  Module.page.ended(exit_code);
});
EM_JS(void, zv_open_tab, (const char* address, std::size_t size), {
  Module.page.openTab(UTF8ToString(address, size));
});
EM_JS(char*, zv_locale_fact, (const char* name, std::size_t size), {
  const text = Module.page.localeFact(UTF8ToString(name, size));
  const bytes = lengthBytesUTF8(text) + 1;
  const memory = _malloc(bytes);
  stringToUTF8(text, memory, bytes);
  return memory;
});
// clang-format on

namespace zelvora::web {

namespace {

std::string TakeString(char* text) {
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return owned ? std::string(owned.get()) : std::string();
}

// The message as the page packs it: bits 0-15 the code, 16-23 the control
// (255 for none), 24-27 the kind, bit 28 Shift.
PageMessage Unpack(std::uint32_t packed) {
  PageMessage message;
  message.code = static_cast<std::uint16_t>(packed & 0xFFFFu);
  const std::uint32_t control = (packed >> 16) & 0xFFu;
  message.control = control == 0xFFu ? -1 : static_cast<int>(control);
  switch ((packed >> 24) & 0xFu) {
    case 1:
      message.kind = PageMessage::Kind::kCommand;
      break;
    case 2:
      message.kind = PageMessage::Kind::kKey;
      break;
    default:
      message.kind = PageMessage::Kind::kNone;
      break;
  }
  message.shift = ((packed >> 28) & 1u) != 0;
  return message;
}

}  // namespace

FontMeasures PageBridge::MeasureFont() const {
  std::int32_t out[3] = {0, 0, 0};
  zv_measure_font(out);
  return {out[0], out[1], out[2]};
}

std::int32_t PageBridge::TextWidth(std::string_view utf8) const {
  return zv_text_width(utf8.data(), utf8.size());
}

void PageBridge::CreateDialog(std::string_view caption,
                              std::int32_t client_width,
                              std::int32_t client_height) const {
  zv_create_dialog(caption.data(), caption.size(), client_width, client_height);
}

void PageBridge::AddControl(PageControl kind, std::string_view utf8,
                            const PixelRect& rect, bool tab_stop,
                            std::int32_t text_line) const {
  zv_add_control(static_cast<int>(kind), utf8.data(), utf8.size(), rect.left,
                 rect.top, rect.width, rect.height, tab_stop ? 1 : 0,
                 text_line);
}

void PageBridge::RemoveDialog() const { zv_remove_dialog(); }

PixelRect PageBridge::DialogRect() const {
  std::int32_t out[4] = {0, 0, 0, 0};
  zv_dialog_rect(out);
  return {out[0], out[1], out[2], out[3]};
}

std::int32_t PageBridge::DesktopWidth() const { return zv_desktop_width(); }

std::int32_t PageBridge::DesktopHeight() const { return zv_desktop_height(); }

void PageBridge::PlaceDialog(const PixelRect& outer, bool show) const {
  zv_place_dialog(outer.left, outer.top, outer.width, outer.height,
                  show ? 1 : 0);
}

void PageBridge::SetText(int control, std::string_view utf8) const {
  zv_set_text(control, utf8.data(), utf8.size());
}

std::string PageBridge::Text(int control) const {
  return TakeString(zv_text(control));
}

void PageBridge::Focus(int control) const { zv_focus(control); }

void PageBridge::Listen(PageListener& listener) const { zv_listen(&listener); }

void PageBridge::ShowReport(std::string_view text_utf8,
                            std::string_view caption_utf8,
                            PageListener& listener) const {
  zv_show_report(text_utf8.data(), text_utf8.size(), caption_utf8.data(),
                 caption_utf8.size(), &listener);
}

void PageBridge::LeaveToPage() const { emscripten_exit_with_live_runtime(); }

void PageBridge::EndProgram(std::uint32_t exit_code) const {
  zv_end_program(exit_code);
  LeaveToPage();
}

void PageBridge::OpenInNewTab(std::string_view address) const {
  zv_open_tab(address.data(), address.size());
}

std::string PageBridge::LocaleFact(std::string_view name) const {
  return TakeString(zv_locale_fact(name.data(), name.size()));
}

}  // namespace zelvora::web

// The page's calls back, from its events.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zv_page_message(void* listener,
                                          std::uint32_t packed) {
  static_cast<zelvora::web::PageListener*>(listener)->OnPageMessage(
      zelvora::web::Unpack(packed));
}

EMSCRIPTEN_KEEPALIVE void zv_report_closed(void* listener) {
  static_cast<zelvora::web::PageListener*>(listener)->OnReportClosed();
}

}  // extern "C"
