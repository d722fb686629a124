#include "platform/qt/dialog_controls.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QValidator>
#include <QtMath>
#include <algorithm>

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

namespace {

// Whether `after` is `before` with its characters from `start` to `end`
// replaced by others.
bool IsReplacement(const QString& before, const QString& after, qsizetype start,
                   qsizetype end) {
  const qsizetype tail = before.size() - end;
  return start <= end && end <= before.size() && after.size() >= start + tail &&
         QStringView(after).left(start) == QStringView(before).left(start) &&
         QStringView(after).right(tail) == QStringView(before).right(tail);
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent, bool fit_width) : QLineEdit(parent) {
  if (!fit_width) return;
  setValidator(new FitValidator(this));
  // The platform's edit control takes no dropped text.
  setAcceptDrops(false);
  // What the next change starts from, as it was before the change: Qt
  // reports the new text and selection only after validating it.
  connect(this, &QLineEdit::textChanged, this, [this] { Remember(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { Remember(); });
  connect(this, &QLineEdit::cursorPositionChanged, this,
          [this] { Remember(); });
}

void FieldEdit::Remember() {
  accepted_ = text();
  if (hasSelectedText()) {
    selection_start_ = selectionStart();
    selection_end_ = selection_start_ + selectedText().size();
  } else {
    selection_start_ = selection_end_ = cursorPosition();
  }
}

void FieldEdit::SetProgramText(const QString& text) {
  program_change_ = true;
  setText(text);
  program_change_ = false;
  setCursorPosition(0);
}

void FieldEdit::SetCapacityWidth(int pixels) { capacity_width_ = pixels; }

int FieldEdit::ChromeWidth() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()
          ->subElementRect(QStyle::SE_LineEditContents, &option, this)
          .marginsRemoved(textMargins());
  return width() - contents.width() + 2 * kLineEditInnerMargin + kCursorWidth;
}

bool FieldEdit::Fits(const QString& text) const {
  // The field's width in the dialog's own metrics may be less than the one
  // it was given to show its labels whole.
  const int narrower =
      capacity_width_ > 0 ? std::max(0, width() - capacity_width_) : 0;
  const int line_width = width() - ChromeWidth() - narrower;
  const int text_width = qRound(QFontMetricsF(font()).horizontalAdvance(text));
  return text_width <= line_width;
}

bool FieldEdit::FitChange(QString& text, int& cursor) const {
  if (program_change_) return true;
  const QString& before = accepted_;
  // What the change kept of the old text on either side: the text around
  // the selection it replaced (typing, pasting), or else what the old and
  // the new text share at their ends (deleting, undoing).
  qsizetype head = selection_start_;
  qsizetype tail = before.size() - selection_end_;
  if (!IsReplacement(before, text, selection_start_, selection_end_)) {
    head = 0;
    while (head < before.size() && head < text.size() &&
           before[head] == text[head]) {
      ++head;
    }
    tail = 0;
    while (tail < before.size() - head && tail < text.size() - head &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail]) {
      ++tail;
    }
  }
  QString inserted = text.mid(head, text.size() - head - tail);
  // A NUL ends a text the platform's edit control takes in.
  if (const qsizetype nul = inserted.indexOf(QChar(u'\0')); nul >= 0) {
    inserted.truncate(nul);
  }
  const auto candidate = [&](qsizetype length) {
    return text.left(head) + inserted.left(length) + text.right(tail);
  };
  // The width grows with the length: find the longest leading part of the
  // inserted text that fits.
  qsizetype fitting = inserted.size();
  if (!Fits(candidate(fitting))) {
    fitting = 0;
    qsizetype too_long = inserted.size();
    while (too_long - fitting > 1) {
      const qsizetype middle = fitting + (too_long - fitting) / 2;
      (Fits(candidate(middle)) ? fitting : too_long) = middle;
    }
    if (fitting > 0 && inserted[fitting - 1].isHighSurrogate()) --fitting;
  }
  // When nothing of it fits, the selection still goes, as in the platform's
  // control; with none, the change is refused, as a full field refuses a
  // key.
  const QString result = candidate(fitting);
  if (fitting == 0 && !inserted.isEmpty() && result == before) return false;
  if (result != text) {
    text = result;
    cursor = static_cast<int>(head + fitting);
  }
  return true;
}

void DialogButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect face =
      style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
  QPainter painter(this);
  const QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
  painter.setPen(pen);
  painter.drawRect(face.adjusted(1, 1, -2, -2));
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
