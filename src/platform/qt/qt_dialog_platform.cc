#include "platform/qt/qt_dialog_platform.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "platform/qt/cp1251.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/dialog_window.h"
#include "ui/screen_geometry.h"
#include "ui/win_constants.h"

namespace zelvora::qt {

namespace {

QWidget* WidgetOf(WindowHandle handle) { return static_cast<QWidget*>(handle); }

DialogWindow* DialogOf(WindowHandle handle) {
  return dynamic_cast<DialogWindow*>(WidgetOf(handle));
}

QWidget* ControlOf(WindowHandle dialog, int id) {
  const DialogWindow* window = DialogOf(dialog);
  return window == nullptr ? nullptr : window->Control(id);
}

QRect PrimaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect() : screen->geometry();
}

// Screen coordinates count from the primary screen's top-left corner.
QPoint PrimaryOrigin() { return PrimaryScreenGeometry().topLeft(); }

QRect OuterGeometryOf(const QWidget& widget) {
  if (const auto* dialog = dynamic_cast<const DialogWindow*>(&widget)) {
    return dialog->OuterGeometry();
  }
  if (widget.isWindow()) return widget.frameGeometry();
  return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

}  // namespace

UrlOpener DesktopUrlOpener() {
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QtDialogPlatform::QtDialogPlatform(UrlOpener opener)
    : opener_(std::move(opener)) {}

WindowRect QtDialogPlatform::GetWindowRect(WindowHandle window) {
  const QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return {};
  const QRect outer = OuterGeometryOf(*widget).translated(-PrimaryOrigin());
  return RectFromOrigin(outer.left(), outer.top(), outer.width(),
                        outer.height());
}

ToolkitDialogPlatform::ScreenSize QtDialogPlatform::PrimaryScreenSize() {
  const QRect screen = PrimaryScreenGeometry();
  return {screen.width(), screen.height()};
}

void QtDialogPlatform::SetWindowPos(WindowHandle window,
                                    WindowHandle /*insert_after*/,
                                    std::int32_t x, std::int32_t y,
                                    std::int32_t cx, std::int32_t cy,
                                    std::uint32_t flags) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  const QRect outer(QPoint(x, y) + PrimaryOrigin(), QSize(cx, cy));
  if (auto* dialog = DialogOf(window)) {
    dialog->SetOuterGeometry(outer);
  } else if (widget->isWindow()) {
    widget->move(outer.topLeft());
    widget->resize(outer.size());
  } else {
    widget->setGeometry(QRect(
        widget->parentWidget()->mapFromGlobal(outer.topLeft()), outer.size()));
  }
  // A window that is shown comes up on top; one already shown is raised.
  if (widget->isVisible()) widget->raise();
  if ((flags & SWP_SHOWWINDOW) != 0) widget->show();
}

void QtDialogPlatform::SetDlgItemTextA(WindowHandle dialog, int id,
                                       std::string_view text,
                                       TextEncoding encoding) {
  QWidget* control = ControlOf(dialog, id);
  // The platform takes the text as a C string.
  text = text.substr(0, text.find('\0'));
  const QString unicode =
      encoding == TextEncoding::kCp1251
          ? Cp1251ToQString(text)
          : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (auto* field = dynamic_cast<FieldEdit*>(control)) {
    field->SetProgramText(unicode);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(unicode);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(unicode);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(unicode);
  }
}

std::string QtDialogPlatform::GetDlgItemTextA(WindowHandle dialog, int id,
                                              int capacity) {
  const QWidget* control = ControlOf(dialog, id);
  QString text;
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
    text = edit->text();
  } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
    text = label->text();
  } else if (const auto* button =
                 qobject_cast<const QAbstractButton*>(control)) {
    text = button->text();
  }
  // The buffer keeps one place for the end-of-text mark; the text is read
  // as the Windows program reads it, a UTF-16 unit a byte.
  return QStringToCp1251(text, capacity - 1);
}

WindowHandle QtDialogPlatform::GetDlgItem(WindowHandle dialog, int id) {
  return ControlOf(dialog, id);
}

void QtDialogPlatform::SetFocus(WindowHandle window) {
  if (QWidget* widget = WidgetOf(window))
    widget->setFocus(Qt::OtherFocusReason);
}

void QtDialogPlatform::EndDialog(WindowHandle dialog, std::intptr_t result) {
  if (DialogWindow* window = DialogOf(dialog)) {
    window->End(static_cast<int>(result));
  }
}

void QtDialogPlatform::OpenWithHandler(const char* file) {
  // A failure shows nothing.
  static_cast<void>(opener_(QUrl::fromUserInput(QString::fromUtf8(file))));
}

}  // namespace zelvora::qt
