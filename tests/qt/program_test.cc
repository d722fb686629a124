// The whole Linux program in-process on the offscreen platform: the real
// lifecycle over the Qt back end, each run in a child process of this test,
// since the program ends its process. The child drives the dialog and the
// failure report like a user and prints what it saw.
#include "app/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "dialog_harness.h"
#include "ui/code_dialog.h"

namespace zelvora::qt::testing {
namespace {

struct Scenario {
  const char* name;
  // What the user does in the open dialog.
  std::function<void(DialogWindow&)> act;
  // How the user closes the failure report.
  std::function<void(QMessageBox&)> close_report;
};

void TypeCodeAndPressEnter(DialogWindow& dialog, const char* code) {
  auto* field = qobject_cast<QLineEdit*>(dialog.Control(IDC_CODE));
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, QString::fromLatin1(code));
  QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
}

const Scenario kScenarios[] = {
    {"escape",
     [](DialogWindow& dialog) {
       QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
     },
     nullptr},
    {"bad-code",
     [](DialogWindow& dialog) { TypeCodeAndPressEnter(dialog, "abcde12345"); },
     [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }},
    {"eight-characters",
     [](DialogWindow& dialog) { TypeCodeAndPressEnter(dialog, "31908123"); },
     [](QMessageBox& box) { box.close(); }},
};

QString FieldText(DialogWindow& dialog, int id) {
  return qobject_cast<QLineEdit*>(dialog.Control(id))->text();
}

// Runs the program with the user of `scenario`; never returns.
[[noreturn]] void RunScenario(const Scenario& scenario) {
  int argc = 1;
  char name[] = "qt_program_tests";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  DialogWindow* dialog = nullptr;
  bool acted = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!acted) {
      dialog = dynamic_cast<DialogWindow*>(modal);
      if (dialog == nullptr || !dialog->isVisible()) return;
      acted = true;
      // Acted on from a slot of its own: the report's modal loop runs inside
      // it, and this timer has to go on ticking there.
      QTimer::singleShot(0, [&] { scenario.act(*dialog); });
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr || !box->isVisible() || !scenario.close_report) return;
    // The dialog stays open behind the box and takes no input.
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    std::printf(
        "caption=%s\ntext=%s\nicon=%d\nbuttons=%d\nover-dialog=%d\n"
        "dialog-open=%d\nbirth=%s\nsex=%s\n",
        qPrintable(box->windowTitle()), qPrintable(box->text()),
        static_cast<int>(box->icon()), static_cast<int>(box->buttons().size()),
        box->parentWidget() == dialog ? 1 : 0, dialog->isVisible() ? 1 : 0,
        qPrintable(FieldText(*dialog, IDC_BIRTHDATE)),
        qPrintable(FieldText(*dialog, IDC_SEX)));
    driver.stop();
    scenario.close_report(*box);
  });
  driver.start(5);
  QtProcessPlatform process;
  QtDialogPlatform platform;
  const QtLocaleSource locale(QLocale(QStringLiteral("ru_RU")));
  Program(process, platform, locale, LocaleTextForm::kUtf8).Main();
  std::abort();  // not reached: Qt's dialog blocks and the program ends
}

struct Outcome {
  int exit_code = -1;
  QString output;
};

Outcome RunChild(const char* scenario) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--scenario"), QString::fromLatin1(scenario)});
  if (!child.waitForFinished(20000)) {
    child.kill();
    child.waitForFinished();
    return {};
  }
  return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2,
          QString::fromUtf8(child.readAllStandardOutput())};
}

class QtProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void EscEndsWithZero() { QCOMPARE(RunChild("escape").exit_code, 0); }

  // A code that cannot be read: the one report over the open dialog, which
  // keeps its earlier texts, then exit code 1 however the box is closed.
  void UnreadableCodeIsReported_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("birth");
    QTest::newRow("first five are not a number") << "bad-code"
                                                 << "";
    QTest::newRow("eight characters: the date comes first")
        << "eight-characters"
        << "12.05.1987";
  }
  void UnreadableCodeIsReported() {
    QFETCH(QString, scenario);
    QFETCH(QString, birth);
    const Outcome outcome = RunChild(qPrintable(scenario));
    QCOMPARE(outcome.exit_code, 1);
    const QString expected =
        QStringLiteral(
            "caption=Application Error\n"
            "text=Приозошла ошибка. Убедитесь, что код введён и состоит из "
            "десяти цифр.\n"
            "icon=%1\nbuttons=1\nover-dialog=1\ndialog-open=1\n"
            "birth=%2\nsex=\n")
            .arg(static_cast<int>(QMessageBox::Critical))
            .arg(birth);
    QCOMPARE(outcome.output, expected);
  }
};

}  // namespace
}  // namespace zelvora::qt::testing

int main(int argc, char** argv) {
  using zelvora::qt::testing::kScenarios;
  if (argc == 3 && std::strcmp(argv[1], "--scenario") == 0) {
    for (const auto& scenario : kScenarios) {
      if (std::strcmp(argv[2], scenario.name) == 0) {
        zelvora::qt::testing::RunScenario(scenario);
      }
    }
    return 2;
  }
  QApplication application(argc, argv);
  zelvora::qt::testing::QtProgramTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "program_test.moc"
