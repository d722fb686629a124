// Web back end: one dialog on the page, built from a layout table.
//
// Provides: the dialog's elements in pixels from the page font's dialog base
// units (widened where a one-line label or the input field's sample would
// not fit the page font), created hidden; the input field's text line as
// wide as the field in the font's own units, as the platform's field holds
// what its width shows (and never less than the sample code); the handles of
// the dialog and its controls and their focus, for the dialog manager
// (ui/dialog_manager.h); the end of the dialog with its result; and the
// removal of its elements when it is destroyed.
// Leaves out: every control kind and style the table does not use, and
// mnemonics.
#ifndef ZELVORA_PLATFORM_WEB_WEB_DIALOG_H_
#define ZELVORA_PLATFORM_WEB_WEB_DIALOG_H_

#include <cstdint>
#include <vector>

#include "platform/web/page_bridge.h"
#include "ui/dialog_layout.h"
#include "ui/dialog_manager.h"
#include "ui/dialog_platform.h"

namespace zelvora::web {

class WebDialog final : public DialogWidgets {
 public:
  struct Control {
    int index;  // template order, as the page numbers its elements
    const ControlTemplate* layout;
  };

  WebDialog(const DialogTemplate& layout, const PageBridge& page);
  WebDialog(const WebDialog&) = delete;
  WebDialog& operator=(const WebDialog&) = delete;
  ~WebDialog() override;

  static WebDialog* FromHandle(WindowHandle handle);

  // The first control with identifier `id` in table order, or nullptr.
  const Control* ControlById(int id) const;
  WindowHandle HandleOf(const Control& control) const;
  // The number of controls; the page numbers them from 0.
  int ControlCount() const { return static_cast<int>(controls_.size()); }

  WindowHandle DialogHandle() override { return this; }
  WindowHandle ControlHandle(int index) override;
  // The page's field keeps its selection whichever way the focus comes.
  void FocusControl(int index, FocusCause /*cause*/) override {
    page_.Focus(index);
  }

  void End(std::intptr_t result);
  bool Ended() const { return ended_; }
  std::intptr_t Result() const { return result_; }

 private:
  void Build();

  const DialogTemplate& layout_;
  const PageBridge& page_;
  std::vector<Control> controls_;
  bool ended_ = false;
  std::intptr_t result_ = 0;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_WEB_DIALOG_H_
