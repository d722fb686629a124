// Qt back end: the dialog window built from a layout table, with the
// platform's dialog-manager behaviour.
//
// Provides: a fixed-size window with a caption and no buttons of its own
// (where the window manager honours that), the controls of the table in
// pixels from the font's dialog base units (widened as ui/dialog_units.h
// says), the dialog keys (Tab, Shift+Tab, the arrows on a button, Enter,
// Esc), every control's notification and every close request handed to the
// dialog manager (ui/dialog_manager.h), whose widgets it is, buddies and
// accessible names, and the outer rectangle, window-manager frame included,
// before the window is mapped, and placed again once when the frame turns
// out to be another.
// Leaves out: radio buttons, check boxes, list and combo boxes, mnemonics,
// dialog menus and every style the table does not use.
#ifndef ZELVORA_PLATFORM_QT_DIALOG_WINDOW_H_
#define ZELVORA_PLATFORM_QT_DIALOG_WINDOW_H_

#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/qt/dialog_units.h"
#include "ui/dialog_layout.h"
#include "ui/dialog_manager.h"

namespace zelvora::qt {

class DialogWindow : public QDialog, public DialogWidgets {
 public:
  explicit DialogWindow(const DialogTemplate& layout, QWidget* owner = nullptr);

  // The dialog manager that takes the window's keys, notifications and close
  // requests; without one they do nothing.
  void SetManager(DialogManager* manager) { manager_ = manager; }

  // The first control with identifier `id` in table order, or nullptr.
  QWidget* Control(int id) const;

  WindowHandle DialogHandle() override { return static_cast<QWidget*>(this); }
  WindowHandle ControlHandle(int index) override;
  void FocusControl(int index, FocusCause cause) override;

  // The frame the window manager is expected to put around the window once
  // it is mapped; used until the real one is known.
  void SetExpectedFrame(const QMargins& frame) { expected_frame_ = frame; }

  // Whether FrameKnown may still place the window again: it has been placed,
  // and its frame has not yet been found to be the one it was placed with.
  bool MayPlaceAgain() const {
    return placed_outer_.has_value() && !placement_final_ && !ending_;
  }

  // The window manager's frame is `frame`, and the window's client area
  // stands at `client_at`. When the window was placed with another frame (a
  // busy window manager answered after the placement) and still stands
  // where it was placed, it is placed again, once, with this frame around
  // the same client: centred if it was centred on the primary screen, else
  // with its outer corner where it was. A window that the user (or the
  // window manager) has moved stays.
  void FrameKnown(const QMargins& frame, const QPoint& client_at);

  // The window's outer rectangle, frame included, in global coordinates.
  QRect OuterGeometry() const;
  void SetOuterGeometry(const QRect& outer);

  // Ends the modal loop with `result` and hides the window.
  void End(int result);
  bool Ended() const { return ending_; }

  // Qt's own ways of rejecting a dialog give the cancel command instead.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Item {
    int id;
    ControlClass control_class;
    std::uint32_t style;
    QWidget* widget;
  };

  DialogBaseUnits UnitsFor(const DialogTemplate& layout) const;
  QWidget* CreateControl(const ControlTemplate& control, int index);
  void NameFieldsByLabels();
  void Cancel();
  void Notify(int index, std::uint16_t notification);
  // Hands a dialog key to the manager; whether it took it.
  bool DialogKey(const QObject* focused, std::uint16_t key, bool shift);
  QMargins FrameMargins() const;
  void Place(const QRect& outer, const QMargins& frame);

  std::vector<Item> items_;
  DialogManager* manager_ = nullptr;
  QMargins expected_frame_;
  // The last placement: the outer rectangle asked for, the frame it was
  // placed with and where that put the window; final once the frame is
  // known to be right.
  std::optional<QRect> placed_outer_;
  QMargins placed_frame_;
  QPoint placed_at_;
  bool placement_final_ = false;
  bool ending_ = false;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_DIALOG_WINDOW_H_
