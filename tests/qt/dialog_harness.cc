#include "dialog_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/command_id.h"
#include "ui/win_constants.h"

namespace zelvora::qt::testing {

RecordingQtPlatform::RecordingQtPlatform()
    : QtDialogPlatform([this](const QUrl& url) {
        opened.push_back(url);
        return opens;
      }) {}

void RecordingQtPlatform::SetDlgItemTextA(WindowHandle dialog, int id,
                                          std::string_view text,
                                          TextEncoding encoding) {
  writes.push_back({id, std::string(text), encoding});
  QtDialogPlatform::SetDlgItemTextA(dialog, id, text, encoding);
}

RecordingProcedure::RecordingProcedure(DialogPlatform& platform)
    : locale_(QLocale(QStringLiteral("ru_RU"))),
      settings_(LoadDateSettings(locale_, LocaleTextForm::kUtf8)),
      code_dialog_(platform, settings_) {}

bool RecordingProcedure::HandleMessage(WindowHandle dialog,
                                       std::uint32_t message, WParam wparam,
                                       LParam lparam) {
  messages.push_back({message, wparam, lparam});
  if (message == WM_INITDIALOG && on_init) {
    on_init(*dynamic_cast<DialogWindow*>(static_cast<QWidget*>(dialog)));
  }
  if (message == WM_COMMAND && CommandIdOf(wparam) == IDCANCEL &&
      swallow_cancel) {
    return true;
  }
  return code_dialog_.HandleMessage(dialog, message, wparam, lparam);
}

std::vector<Command> RecordingProcedure::Commands() const {
  std::vector<Command> commands;
  for (const Message& m : messages) {
    if (m.message == WM_COMMAND) {
      commands.push_back(
          {CommandIdOf(m.wparam), static_cast<int>(m.wparam >> 16)});
    }
  }
  return commands;
}

std::intptr_t RunDialog(QtProcessPlatform& process, DialogProcedure& procedure,
                        const std::function<void(DialogWindow&)>& script) {
  QTimer::singleShot(0, [&script] {
    auto* dialog =
        dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTest::qFail("no modal dialog is open", __FILE__, __LINE__);
      return;
    }
    static_cast<void>(QTest::qWaitForWindowExposed(dialog));
    script(*dialog);
    if (!dialog->Ended()) dialog->End(-100);
  });
  return DialogResult(process, "ABOUTBOX", procedure);
}

std::intptr_t DialogResult(QtProcessPlatform& process, const char* name,
                           DialogProcedure& procedure) {
  std::intptr_t result = -200;  // the continuation never ran
  process.DialogBoxParamA(process.GetModuleHandleA(nullptr), name, nullptr,
                          procedure, 0,
                          [&result](std::intptr_t ended) { result = ended; });
  return result;
}

void Press(DialogWindow& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = dialog.focusWidget();
  QTest::keyClick(target != nullptr ? target : &dialog, key, modifiers);
}

namespace {

// Mouse events go to the window at the widget's centre, and Qt finds the
// widget under them, as it does for the real mouse.
QPoint CentreInWindow(const QWidget* widget) {
  return widget->mapTo(widget->window(), widget->rect().center());
}

}  // namespace

void Click(QWidget* widget) {
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                    CentreInWindow(widget));
}

void DoubleClick(QWidget* widget) {
  QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                     CentreInWindow(widget));
}

QString TextOf(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
    return edit->text();
  }
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    return label->text();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    return button->text();
  }
  return {};
}

}  // namespace zelvora::qt::testing
