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
                                                      : Qt::Widget)),
      default_id_(IDOK) {
  setWindowTitle(QString::fromUtf8(layout.caption));
  setWindowIcon(AppIcon());
  const DialogBaseUnits own_units = BaseUnitsOf(font());
  const DialogBaseUnits units = UnitsFor(layout);
  setFixedSize(DialogUnitsToRect(units, 0, 0, layout.cx, layout.cy).size());

  int group = 0;
  for (const ControlTemplate& control : layout.controls) {
    if (HasStyle(control.style, WS_GROUP) && !items_.empty()) ++group;
    QWidget* widget = CreateControl(control);
    widget->setGeometry(
        DialogUnitsToRect(units, control.x, control.y, control.cx, control.cy));
    // The field takes as much text as its width holds in the font's own
    // units: the widening for the labels gives it no more characters.
    if (auto* field = dynamic_cast<FieldEdit*>(widget)) {
      field->SetCapacityWidth(
          DialogUnitsToRect(own_units, 0, 0, control.cx, control.cy).width());
    }
    items_.push_back(
        {control.id, control.control_class, control.style, group, widget});
    if (control.control_class == ControlClass::kButton &&
        (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      default_id_ = control.id;
    }
  }
  NameFieldsByLabels();
}

// The font's own units, widened where a one-line label would not show its
// whole text: Cyrillic letters are wider against the Latin average in most
// desktop fonts than in the template's font, and a label that wraps hides
// its last word.
DialogBaseUnits DialogWindow::UnitsFor(const DialogTemplate& layout) const {
  DialogBaseUnits units = BaseUnitsOf(font());
  const QFontMetricsF metrics(font());
  for (const ControlTemplate& control : layout.controls) {
    if (!IsOneLineLabel(control)) continue;
    const int width =
        qCeil(metrics.horizontalAdvance(QString::fromUtf8(control.text)));
    units.horizontal =
        std::max(units.horizontal, HorizontalUnitToFit(width, control.cx));
  }
  return units;
}

QWidget* DialogWindow::CreateControl(const ControlTemplate& control) {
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
      const int id = control.id;
      connect(button, &QPushButton::clicked, this,
              [this, id, button] { Command(id, BN_CLICKED, button); });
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
        const int id = control.id;
        auto* panel = new NotifyingLabel(this);
        panel->SetNotify(
            [this, id, panel](NotifyingLabel::Notification notification) {
              Command(id,
                      notification == NotifyingLabel::Notification::kClicked
                          ? STN_CLICKED
                          : STN_DBLCLK,
                      panel);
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

QWidget* DialogWindow::FirstTabStop() const {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [](const Item& item) {
        return HasStyle(item.style, WS_TABSTOP) && item.widget->isEnabled();
      });
  return found == items_.end() ? nullptr : found->widget;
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
  Command(IDCANCEL, BN_CLICKED, Control(IDCANCEL));
}

void DialogWindow::Command(int id, std::uint16_t notification,
                           QWidget* control) {
  if (ending_ || !sink_) return;
  sink_(id, notification, control);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool plain =
      modifiers == Qt::NoModifier ||
      (modifiers == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (plain && event->key() == Qt::Key_Escape) {
    event->accept();
    Cancel();
    return;
  }
  // A push button with the focus has taken Enter itself; anywhere else it
  // gives the default button's command.
  if (plain &&
      (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    Command(default_id_, BN_CLICKED, Control(default_id_));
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

// The arrow keys move the focus between the controls of a group (the two
// buttons), wrapping around, as the platform's dialog manager does.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key_event = static_cast<QKeyEvent*>(event);
  if (key_event->modifiers() != Qt::NoModifier &&
      key_event->modifiers() != Qt::KeypadModifier) {
    return false;
  }
  int step = 0;
  switch (key_event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      step = -1;
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      step = 1;
      break;
    default:
      return false;
  }
  const auto from = std::find_if(
      items_.begin(), items_.end(),
      [watched](const Item& item) { return item.widget == watched; });
  if (from == items_.end()) return false;
  MoveWithinGroup(*from, step);
  return true;
}

void DialogWindow::MoveWithinGroup(const Item& from, int step) {
  std::vector<QWidget*> members;
  std::size_t position = 0;
  for (const Item& item : items_) {
    if (item.group != from.group || item.widget->focusPolicy() == Qt::NoFocus ||
        !item.widget->isEnabled()) {
      continue;
    }
    if (item.widget == from.widget) position = members.size();
    members.push_back(item.widget);
  }
  if (members.size() < 2) return;
  const std::size_t count = members.size();
  const std::size_t next =
      step > 0 ? (position + 1) % count : (position + count - 1) % count;
  members[next]->setFocus(Qt::OtherFocusReason);
}

}  // namespace zelvora::qt
