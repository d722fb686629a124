// Qt back end: the two controls whose behaviour Qt Widgets lacks.
//
// Provides: an edit field that does not scroll (it takes only as much text as
// its visible width shows, however the text arrives: typed, pasted, dropped
// or composed) and a static panel that reports clicks and double clicks.
// Leaves out: everything else about the controls, which stays Qt's own.
#ifndef ZELVORA_PLATFORM_QT_DIALOG_CONTROLS_H_
#define ZELVORA_PLATFORM_QT_DIALOG_CONTROLS_H_

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace zelvora::qt {

// With `fit_width`, a user's change that would make the text wider than the
// field keeps only the longest leading part of what it inserts that fits,
// and is refused when nothing fits.
class FieldEdit : public QLineEdit {
 public:
  FieldEdit(QWidget* parent, bool fit_width);

  // The text set by the program: taken whole, even where it does not fit,
  // and shown from its beginning.
  void SetProgramText(const QString& text);

  // Whether `text` fits the visible width without scrolling.
  bool Fits(const QString& text) const;

 private:
  class FitValidator;

  // The shortened change, or false when none fits.
  bool FitChange(QString& text, int& cursor) const;

  QString accepted_;  // the text before the change being validated
  bool program_change_ = false;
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
