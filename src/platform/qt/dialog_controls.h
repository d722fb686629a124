// Qt back end: the three controls whose behaviour Qt Widgets lacks.
//
// Provides: an edit field that does not scroll, as the platform's edit
// control without automatic scrolling (it takes only as much text as its
// width holds in the dialog's own metrics, however the text arrives: typed,
// pasted or composed; a pasted text ends at a NUL) and a static panel that
// reports clicks and double clicks; a push button that shows the keyboard
// focus with a dotted focus rectangle, whatever the style draws.
// Leaves out: dropping text into the field, and everything else about the
// controls, which stays Qt's own.
#ifndef ZELVORA_PLATFORM_QT_DIALOG_CONTROLS_H_
#define ZELVORA_PLATFORM_QT_DIALOG_CONTROLS_H_

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace zelvora::qt {

// With `fit_width`, a user's change replaces the selection (or inserts at
// the cursor) with the longest leading part of what it inserts, up to any
// NUL, that fits the field; when nothing of it fits, only the selection
// goes, and without one the change is refused. Dropped text is not taken.
class FieldEdit : public QLineEdit {
 public:
  FieldEdit(QWidget* parent, bool fit_width);

  // The text set by the program: taken whole, even where it does not fit,
  // and shown from its beginning.
  void SetProgramText(const QString& text);

  // The field's width in pixels in the dialog's own metrics (the font's own
  // dialog units, before any widening for the labels): the text must fit
  // in that much of the field. 0: its whole width.
  void SetCapacityWidth(int pixels);

  // Whether `text` fits the width without scrolling.
  bool Fits(const QString& text) const;

  // What the field's width holds besides its text: the frame, the margins
  // and the cursor.
  int ChromeWidth() const;

 private:
  class FitValidator;

  // The shortened change, or false when none fits.
  bool FitChange(QString& text, int& cursor) const;
  void Remember();

  // The text and the selection (or the cursor) before the change being
  // validated.
  QString accepted_;
  qsizetype selection_start_ = 0;
  qsizetype selection_end_ = 0;
  int capacity_width_ = 0;
  bool program_change_ = false;
};

// A push button with the focus shows a dotted rectangle inside its face, as
// the platform's buttons do; many styles draw a focused button exactly as the
// default one, so a keyboard user could not tell where the focus is.
class DialogButton : public QPushButton {
 public:
  DialogButton(const QString& text, QWidget* parent)
      : QPushButton(text, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Reports a left-button click and a left-button double click; a double click
// is a click followed by a double click, as the platform's static control
// sends them.
class NotifyingLabel : public QLabel {
 public:
  enum class Notification : std::uint8_t { kClicked, kDoubleClicked };

  explicit NotifyingLabel(QWidget* parent) : QLabel(parent) {}

  void SetNotify(std::function<void(Notification)> notify) {
    notify_ = std::move(notify);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<void(Notification)> notify_;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_DIALOG_CONTROLS_H_
