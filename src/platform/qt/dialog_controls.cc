#include "platform/qt/dialog_controls.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <QtMath>

namespace zelvora::qt {

namespace {

// QLineEdit keeps this many pixels free on each side of its text line, and
// scrolls once the text and the cursor no longer fit between them.
constexpr int kLineEditInnerMargin = 2;
constexpr int kCursorWidth = 1;

}  // namespace

class FieldEdit::FitValidator : public QValidator {
 public:
  explicit FitValidator(FieldEdit* edit) : QValidator(edit), edit_(edit) {}

  State validate(QString& input, int& pos) const override {
    return edit_->FitChange(input, pos) ? Acceptable : Invalid;
  }

 private:
  FieldEdit* edit_;
};

FieldEdit::FieldEdit(QWidget* parent, bool fit_width) : QLineEdit(parent) {
  if (fit_width) {
    setValidator(new FitValidator(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { accepted_ = text; });
  }
}

void FieldEdit::SetProgramText(const QString& text) {
  program_change_ = true;
  setText(text);
  program_change_ = false;
  setCursorPosition(0);
}

bool FieldEdit::Fits(const QString& text) const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()
          ->subElementRect(QStyle::SE_LineEditContents, &option, this)
          .marginsRemoved(textMargins());
  const int line_width = contents.width() - 2 * kLineEditInnerMargin;
  const int text_width =
      qRound(QFontMetricsF(font()).horizontalAdvance(text)) + kCursorWidth;
  return text_width <= line_width;
}

bool FieldEdit::FitChange(QString& text, int& cursor) const {
  if (program_change_ || Fits(text)) return true;
  // The change replaced the middle of the accepted text: keep what it left
  // on either side, and as much of what it put in as fits.
  const QString& before = accepted_;
  qsizetype head = 0;
  while (head < before.size() && head < text.size() &&
         before[head] == text[head]) {
    ++head;
  }
  qsizetype tail = 0;
  while (tail < before.size() - head && tail < text.size() - head &&
         before[before.size() - 1 - tail] == text[text.size() - 1 - tail]) {
    ++tail;
  }
  const QString inserted = text.mid(head, text.size() - head - tail);
  const auto candidate = [&](qsizetype length) {
    return text.left(head) + inserted.left(length) + text.right(tail);
  };
  // The width grows with the length: find the longest part that fits.
  qsizetype fitting = 0;
  qsizetype too_long = inserted.size();
  while (too_long - fitting > 1) {
    const qsizetype middle = fitting + (too_long - fitting) / 2;
    (Fits(candidate(middle)) ? fitting : too_long) = middle;
  }
  if (fitting > 0 && inserted[fitting].isLowSurrogate()) --fitting;
  if (fitting == 0) return false;
  text = candidate(fitting);
  cursor = static_cast<int>(head + fitting);
  return true;
}

// Qt gives the second press of a double click to widgets as the double-click
// event alone, as the platform's static control reports it.
void NotifyingLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && notify_) {
    notify_(Notification::kClicked);
  }
  event->accept();
}

void NotifyingLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && notify_) {
    notify_(Notification::kDoubleClicked);
  }
  event->accept();
}

}  // namespace zelvora::qt
