#include "platform/qt/dialog_window.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "platform/qt/dialog_controls.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/resources.h"
#include "ui/win_constants.h"

namespace zelvora::qt {

namespace {

Qt::FocusPolicy FocusPolicyOf(std::uint32_t style) {
  return HasStyle(style, WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A label names its field for screen readers without its closing colon.
QString FieldNameOf(const QString& label) {
  QString name = label.trimmed();
  if (name.endsWith(u':')) name.chop(1);
  return name.trimmed();
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& layout, QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint |
                  (HasStyle(layout.style, WS_CAPTION) ? Qt::WindowTitleHint
                                                      : Qt::Widget)) {
  setWindowTitle(QString::fromUtf8(layout.caption));
  setWindowIcon(AppIcon());
  const DialogBaseUnits own_units = BaseUnitsOf(font());
  const DialogBaseUnits units = UnitsFor(layout);
  setFixedSize(DialogUnitsToRect(units, 0, 0, layout.cx, layout.cy).size());

  for (const ControlTemplate& control : layout.controls) {
    QWidget* widget = CreateControl(control, static_cast<int>(items_.size()));
    widget->setGeometry(
        DialogUnitsToRect(units, control.x, control.y, control.cx, control.cy));
    // The field takes as much text as its width holds in the font's own
    // units: the widening for the labels gives it no more characters.
    if (auto* field = dynamic_cast<FieldEdit*>(widget)) {
      field->SetCapacityWidth(
          DialogUnitsToRect(own_units, 0, 0, control.cx, control.cy).width());
    }
    items_.push_back(
        {control.id, control.control_class, control.style, widget});
  }
  NameFieldsByLabels();
}

// The font's own units, widened where the font is wider than the template's:
// Cyrillic letters are wider against the Latin average in most desktop fonts
// than in the template's font, and a label that wraps hides its last word.
DialogBaseUnits DialogWindow::UnitsFor(const DialogTemplate& layout) const {
  const QFontMetricsF metrics(font());
  // A field as the table's input field is made, for what its width holds
  // besides its text.
  FieldEdit probe(nullptr, true);
  probe.setFont(font());
  return UnitsToFit(
      layout, BaseUnitsOf(font()),
      [&metrics](std::string_view text) {
        return qCeil(metrics.horizontalAdvance(QString::fromUtf8(
            text.data(), static_cast<qsizetype>(text.size()))));
      },
      probe.ChromeWidth());
}

QWidget* DialogWindow::CreateControl(const ControlTemplate& control,
                                     int index) {
  const QString text = QString::fromUtf8(control.text);
  const std::uint32_t style = control.style;
  switch (control.control_class) {
    case ControlClass::kButton: {
      auto* button = new DialogButton(text, this);
      // A push button with the focus takes Enter itself, and shows it.
      button->setAutoDefault(true);
      button->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      button->setFocusPolicy(FocusPolicyOf(style));
      button->installEventFilter(this);
      connect(button, &QPushButton::clicked, this,
              [this, index] { Notify(index, BN_CLICKED); });
      return button;
    }
    case ControlClass::kEdit: {
      auto* edit = new FieldEdit(this, !HasStyle(style, ES_AUTOHSCROLL));
      edit->setReadOnly(HasStyle(style, ES_READONLY));
      edit->setFrame(HasStyle(style, WS_BORDER));
      edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      edit->setFocusPolicy(FocusPolicyOf(style));
      edit->SetProgramText(text);
      return edit;
    }
    case ControlClass::kStatic: {
      QLabel* label = nullptr;
      if (HasStyle(style, SS_NOTIFY)) {
        auto* panel = new NotifyingLabel(this);
        panel->SetNotify([this,
                          index](NotifyingLabel::Notification notification) {
          Notify(index, notification == NotifyingLabel::Notification::kClicked
                            ? STN_CLICKED
                            : STN_DBLCLK);
        });
        label = panel;
      } else {
        label = new QLabel(this);
        // Clicks on a plain label reach nothing.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
      }
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setWordWrap(true);
      label->setAlignment(((style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter
                                                              : Qt::AlignLeft) |
                          Qt::AlignTop);
      if (HasStyle(style, SS_SUNKEN)) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
      }
      label->setFocusPolicy(Qt::NoFocus);
      return label;
    }
  }
  return new QWidget(this);
}

// Each label names the field that follows it; a panel that reports clicks
// is named by its own lines.
void DialogWindow::NameFieldsByLabels() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(items_[i].widget);
    if (label == nullptr) continue;
    if (HasStyle(items_[i].style, SS_NOTIFY)) {
      label->setAccessibleName(label->text()
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .join(QStringLiteral(", ")));
      continue;
    }
    if (i + 1 < items_.size() &&
        items_[i + 1].control_class == ControlClass::kEdit) {
      label->setBuddy(items_[i + 1].widget);
      items_[i + 1].widget->setAccessibleName(FieldNameOf(label->text()));
    }
  }
}

QWidget* DialogWindow::Control(int id) const {
  const auto found =
      std::find_if(items_.begin(), items_.end(),
                   [id](const Item& item) { return item.id == id; });
  return found == items_.end() ? nullptr : found->widget;
}

WindowHandle DialogWindow::ControlHandle(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
    return nullptr;
  }
  return items_[static_cast<std::size_t>(index)].widget;
}

// A field that gets the focus by Tab selects its text, as on the platform.
void DialogWindow::FocusControl(int index, FocusCause cause) {
  QWidget* control = static_cast<QWidget*>(ControlHandle(index));
  if (control == nullptr) return;
  control->setFocus(cause == FocusCause::kTab        ? Qt::TabFocusReason
                    : cause == FocusCause::kShiftTab ? Qt::BacktabFocusReason
                                                     : Qt::OtherFocusReason);
}

// Qt's own frame margins once it knows them (on X11, once the window manager
// has framed the mapped window); until then the announced ones.
QMargins DialogWindow::FrameMargins() const {
  const QWindow* window = windowHandle();
  if (window != nullptr) {
    const QMargins margins = window->frameMargins();
    if (!margins.isNull()) return margins;
  }
  return expected_frame_;
}

QRect DialogWindow::OuterGeometry() const {
  return geometry().marginsAdded(FrameMargins());
}

void DialogWindow::SetOuterGeometry(const QRect& outer) {
  Place(outer, FrameMargins());
}

void DialogWindow::Place(const QRect& outer, const QMargins& frame) {
  const QSize client = outer.size().shrunkBy(frame);
  if (client != size()) setFixedSize(client);
  // Placed as a client rectangle, which every window manager honours; the
  // frame then lands where the outer rectangle asked for it. (QWidget::move
  // would take the point for the frame's corner once Qt knows the frame.)
  setGeometry(
      QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
  placed_outer_ = outer;
  placed_frame_ = frame;
  placed_at_ = geometry().topLeft();
}

void DialogWindow::FrameKnown(const QMargins& frame, const QPoint& client_at) {
  // A window manager tells an empty frame while it has yet to decorate the
  // window: that neither confirms a placement made without a frame nor asks
  // for another one.
  if (frame.isNull()) return;
  expected_frame_ = frame;
  if (!MayPlaceAgain()) return;
  if (frame == placed_frame_) {
    placement_final_ = true;
    return;
  }
  // Moved, or caught in the middle of being framed: a later event tells.
  if (client_at != placed_at_) return;
  placement_final_ = true;
  // The client keeps its size and the frame grows around it. A window that
  // was centred on the primary screen (with the truncating arithmetic of a
  // dialog procedure) stays centred; any other keeps its outer corner.
  const QRect asked = *placed_outer_;
  QRect outer(asked.topLeft(), size().grownBy(frame));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const auto centred = [&area](const QSize& window) {
      return area.topLeft() + QPoint((area.width() - window.width()) / 2,
                                     (area.height() - window.height()) / 2);
    };
    if (asked.topLeft() == centred(asked.size())) {
      outer.moveTopLeft(centred(outer.size()));
    }
  }
  Place(outer, frame);
}

void DialogWindow::End(int result) {
  ending_ = true;
  done(result);
}

void DialogWindow::reject() { Cancel(); }

void DialogWindow::Cancel() {
  if (!ending_ && manager_ != nullptr) manager_->Cancel();
}

void DialogWindow::Notify(int index, std::uint16_t notification) {
  if (!ending_ && manager_ != nullptr) manager_->Notify(index, notification);
}

bool DialogWindow::DialogKey(const QObject* focused, std::uint16_t key,
                             bool shift) {
  if (ending_ || manager_ == nullptr) return false;
  const auto found = std::find_if(
      items_.begin(), items_.end(),
      [focused](const Item& item) { return item.widget == focused; });
  const int index =
      found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  return manager_->Key(index, key, shift);
}

// Enter and Esc that no control has taken (an edit field passes them on).
void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool plain =
      modifiers == Qt::NoModifier ||
      (modifiers == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  const int key = event->key();
  if (plain && (key == Qt::Key_Escape || key == Qt::Key_Return ||
                key == Qt::Key_Enter)) {
    event->accept();
    DialogKey(focusWidget(), key == Qt::Key_Escape ? VK_ESCAPE : VK_RETURN,
              false);
    return;
  }
  QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  // The dialog procedure decides: the cancel command ends the dialog.
  event->ignore();
  Cancel();
}

// Tab and Shift+Tab, which Qt hands the window from whichever control has
// the focus.
bool DialogWindow::focusNextPrevChild(bool next) {
  if (manager_ == nullptr) return QDialog::focusNextPrevChild(next);
  DialogKey(focusWidget(), VK_TAB, !next);
  return true;
}

// A button hands the arrow keys and Enter to the dialog manager before it
// would take them itself.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key_event = static_cast<QKeyEvent*>(event);
  if (key_event->modifiers() != Qt::NoModifier &&
      key_event->modifiers() != Qt::KeypadModifier) {
    return false;
  }
  switch (key_event->key()) {
    case Qt::Key_Up:
      return DialogKey(watched, VK_UP, false);
    case Qt::Key_Left:
      return DialogKey(watched, VK_LEFT, false);
    case Qt::Key_Down:
      return DialogKey(watched, VK_DOWN, false);
    case Qt::Key_Right:
      return DialogKey(watched, VK_RIGHT, false);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return DialogKey(watched, VK_RETURN, false);
    default:
      return false;
  }
}

}  // namespace zelvora::qt
