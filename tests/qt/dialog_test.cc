// The Qt dialog in-process, on the offscreen platform: the window the
// layout table becomes, its keyboard and mouse behaviour, the input field's
// width limit, the texts it converts, its placement and its failure report.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "platform/qt/cp1251.h"
#include "platform/qt/dialog_controls.h"
#include "ui/dialog_layout.h"
#include "ui/win_constants.h"

namespace zelvora::qt::testing {
namespace {

constexpr std::uint16_t kClicked = BN_CLICKED;
constexpr std::uint16_t kDoubleClicked = STN_DBLCLK;

// The labels share the credits panel's identifier (and come first in the
// table), so both are found by their kind.
std::vector<QLabel*> LabelsOf(const DialogWindow& dialog) {
  std::vector<QLabel*> labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (dynamic_cast<NotifyingLabel*>(label) == nullptr) {
      labels.push_back(label);
    }
  }
  return labels;
}

QWidget* CreditsOf(const DialogWindow& dialog) {
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (dynamic_cast<NotifyingLabel*>(label) != nullptr) return label;
  }
  return nullptr;
}

QLineEdit* EditOf(const DialogWindow& dialog, int id) {
  return qobject_cast<QLineEdit*>(dialog.Control(id));
}

// Whether the field shows its text from the first character on.
bool ShowsFromStart(QLineEdit* edit) {
  static_cast<void>(edit->grab());  // lays the text out as painting does
  const QRect contents = edit->contentsRect();
  return edit->cursorPositionAt(
             QPoint(contents.left() + 3, contents.center().y())) == 0;
}

class ShowCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) ++count;
    return false;
  }
};

// Ends the dialog in its initialisation, before the modal loop.
class EndAtInit : public DialogProcedure {
 public:
  EndAtInit(DialogPlatform& platform, ShowCounter& shows)
      : platform_(platform), shows_(shows) {}
  bool HandleMessage(WindowHandle dialog, std::uint32_t message,
                     WParam /*wparam*/, LParam /*lparam*/) override {
    if (message == WM_INITDIALOG) {
      static_cast<QWidget*>(dialog)->installEventFilter(&shows_);
      platform_.EndDialog(dialog, 7);
    }
    return false;
  }

 private:
  DialogPlatform& platform_;
  ShowCounter& shows_;
};

class QtDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    platform_ = std::make_unique<RecordingQtPlatform>();
    procedure_ = std::make_unique<RecordingProcedure>(*platform_);
  }

  void WindowFromTheLayoutTable() {
    bool hidden_at_init = false;
    bool controls_at_init = false;
    procedure_->on_init = [&](DialogWindow& dialog) {
      hidden_at_init = !dialog.isVisible();
      controls_at_init = true;
      for (const ControlTemplate& control : AboutBoxTemplate().controls) {
        controls_at_init = controls_at_init && dialog.Control(control.id);
      }
    };
    const std::intptr_t result = Run([&](DialogWindow& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Zelvora"));
      QVERIFY(dialog.isModal());
      QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
      const Qt::WindowFlags flags = dialog.windowFlags();
      QVERIFY(flags.testFlag(Qt::WindowTitleHint));
      QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
      QVERIFY(!dialog.windowIcon().isNull());
      // The title bar's and the task switcher's sizes, drawn, not scaled.
      const QList<QSize> icon_sizes = dialog.windowIcon().availableSizes();
      QVERIFY(icon_sizes.contains(QSize(16, 16)));
      QVERIFY(icon_sizes.contains(QSize(32, 32)));
      // Proportions of the table: 287 x 65 units, the credits panel on the
      // right.
      const double aspect = static_cast<double>(dialog.width()) /
                            static_cast<double>(dialog.height());
      QVERIFY2(aspect > 3.5 && aspect < 6.5,
               qPrintable(QString::number(aspect)));
      QVERIFY(CreditsOf(dialog)->x() > dialog.Control(IDC_GO)->x());
      // Every one-line label shows its whole text.
      for (QLabel* label : LabelsOf(dialog)) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                     label->width(),
                 qPrintable(label->text()));
      }
      Press(dialog, Qt::Key_Escape);
    });
    QCOMPARE(result, std::intptr_t{2});
    QVERIFY(hidden_at_init);
    QVERIFY(controls_at_init);
    QCOMPARE(procedure_->messages.front().message, WM_INITDIALOG);
    int inits = 0;
    for (const Message& m : procedure_->messages) {
      inits += m.message == WM_INITDIALOG ? 1 : 0;
    }
    QCOMPARE(inits, 1);
  }

  void InitialState() {
    Run([](DialogWindow& dialog) {
      QLineEdit* code = EditOf(dialog, IDC_CODE);
      QCOMPARE(code->text(), QString::fromLatin1(kSampleCode));
      QVERIFY(code->selectedText().isEmpty());
      QCOMPARE(dialog.focusWidget(), code);
      QVERIFY(EditOf(dialog, IDC_BIRTHDATE)->text().isEmpty());
      QVERIFY(EditOf(dialog, IDC_SEX)->text().isEmpty());
      QVERIFY(EditOf(dialog, IDC_BIRTHDATE)->isReadOnly());
      QVERIFY(EditOf(dialog, IDC_SEX)->isReadOnly());
      QVERIFY(!code->isReadOnly());
    });
  }

  // Tab runs through Go, X, the input and the two outputs and wraps; the
  // labels and the credits panel never get the focus.
  void TabCyclesThroughTheFiveTabStops() {
    Run([](DialogWindow& dialog) {
      const std::vector<QWidget*> order{
          dialog.Control(IDC_GO), dialog.Control(IDCANCEL),
          dialog.Control(IDC_CODE), dialog.Control(IDC_BIRTHDATE),
          dialog.Control(IDC_SEX)};
      dialog.Control(IDC_GO)->setFocus();
      for (std::size_t i = 1; i <= order.size(); ++i) {
        Press(dialog, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), order[i % order.size()]);
      }
      for (std::size_t i = order.size(); i > 0; --i) {
        Press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(dialog.focusWidget(), order[(i - 1) % order.size()]);
      }
    });
  }

  void ArrowsMoveBetweenTheButtons_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Go, Down") << IDC_GO << int{Qt::Key_Down} << IDCANCEL;
    QTest::newRow("Go, Right") << IDC_GO << int{Qt::Key_Right} << IDCANCEL;
    QTest::newRow("X, Down wraps") << IDCANCEL << int{Qt::Key_Down} << IDC_GO;
    QTest::newRow("X, Up") << IDCANCEL << int{Qt::Key_Up} << IDC_GO;
    QTest::newRow("Go, Left wraps") << IDC_GO << int{Qt::Key_Left} << IDCANCEL;
    QTest::newRow("input keeps the arrows")
        << IDC_CODE << int{Qt::Key_Down} << IDC_CODE;
  }
  void ArrowsMoveBetweenTheButtons() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Run([&](DialogWindow& dialog) {
      dialog.Control(from)->setFocus();
      Press(dialog, static_cast<Qt::Key>(key));
      QCOMPARE(dialog.focusWidget(), dialog.Control(to));
    });
    QVERIFY(procedure_->Commands().empty());
  }

  // Enter gives "Go" unless a push button has the focus, which gives its own
  // command; Enter on "X" closes.
  void EnterGivesTheDefaultOrTheFocusedButton_data() {
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("command");
    QTest::newRow("input") << IDC_CODE << int{Qt::Key_Return} << IDC_GO;
    QTest::newRow("input, keypad Enter")
        << IDC_CODE << int{Qt::Key_Enter} << IDC_GO;
    QTest::newRow("date of birth")
        << IDC_BIRTHDATE << int{Qt::Key_Return} << IDC_GO;
    QTest::newRow("sex") << IDC_SEX << int{Qt::Key_Return} << IDC_GO;
    QTest::newRow("Go") << IDC_GO << int{Qt::Key_Return} << IDC_GO;
    QTest::newRow("X") << IDCANCEL << int{Qt::Key_Return} << IDCANCEL;
  }
  void EnterGivesTheDefaultOrTheFocusedButton() {
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, command);
    bool ended = false;
    Run([&](DialogWindow& dialog) {
      dialog.Control(focus)->setFocus();
      Press(dialog, static_cast<Qt::Key>(key),
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      ended = dialog.Ended();
    });
    QVERIFY(!procedure_->Commands().empty());
    QCOMPARE(procedure_->Commands().front(), (Command{command, kClicked}));
    QCOMPARE(ended, command == IDCANCEL);
  }

  // Esc and a close request give the cancel command once; the dialog
  // procedure decides whether the dialog ends.
  void EscAndCloseRequestGiveCancel_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close request") << false;
  }
  void EscAndCloseRequestGiveCancel() {
    QFETCH(bool, escape);
    const auto cancel = [escape](DialogWindow& dialog) {
      if (escape) {
        Press(dialog, Qt::Key_Escape);
      } else {
        dialog.close();
      }
    };
    procedure_->swallow_cancel = true;
    Run([&](DialogWindow& dialog) {
      cancel(dialog);
      QVERIFY(dialog.isVisible());
      QVERIFY(!dialog.Ended());
      procedure_->swallow_cancel = false;
      cancel(dialog);
      QVERIFY(dialog.Ended());
      QVERIFY(!dialog.isVisible());
    });
    QVERIFY(procedure_->Commands() ==
            (std::vector<Command>{{IDCANCEL, kClicked}, {IDCANCEL, kClicked}}));
  }

  // The credits panel: a click gives command 60 once, a double click gives
  // it twice (click, then double click); the labels give nothing, and
  // neither takes the focus.
  void CreditsAndLabelClicks() {
    Run([](DialogWindow& dialog) {
      QWidget* focus = dialog.focusWidget();
      for (QLabel* label : LabelsOf(dialog)) Click(label);
      Click(CreditsOf(dialog));
      DoubleClick(CreditsOf(dialog));
      QCOMPARE(dialog.focusWidget(), focus);
      Press(dialog, Qt::Key_Escape);
    });
    QVERIFY(procedure_->Commands() ==
            (std::vector<Command>{{IDC_CREDITS, STN_CLICKED},
                                  {IDC_CREDITS, STN_CLICKED},
                                  {IDC_CREDITS, kDoubleClicked},
                                  {IDCANCEL, kClicked}}));
  }

  // The home page opens once per command, and a failure to open shows
  // nothing and changes nothing.
  void CreditsOpenTheHomePage() {
    platform_->opens = false;
    Run([&](DialogWindow& dialog) {
      Click(CreditsOf(dialog));
      DoubleClick(CreditsOf(dialog));
      QCOMPARE(QApplication::activeModalWidget(), &dialog);
      QVERIFY(dialog.isVisible());
      QCOMPARE(EditOf(dialog, IDC_CODE)->text(),
               QString::fromLatin1(kSampleCode));
    });
    QCOMPARE(platform_->opened.size(), std::size_t{3});
    for (const QUrl& url : platform_->opened) {
      QCOMPARE(url, QUrl(QString::fromLatin1(kHomePageAddress)));
    }
  }

  // "Go" writes the date of birth, then the sex, each as it is ready; a
  // second "Go" writes them afresh from the current text.
  void GoWritesTheDateThenTheSex() {
    Run([&](DialogWindow& dialog) {
      platform_->writes.clear();
      Click(dialog.Control(IDC_GO));
      QVERIFY(platform_->writes ==
              (std::vector<TextWrite>{
                  {IDC_BIRTHDATE, "12.05.1987", TextEncoding::kLocale},
                  {IDC_SEX, "\xCC\xF3\xE6\xF1\xEA\xEE\xE9",
                   TextEncoding::kCp1251}}));
      QCOMPARE(EditOf(dialog, IDC_BIRTHDATE)->text(),
               QStringLiteral("12.05.1987"));
      QCOMPARE(EditOf(dialog, IDC_SEX)->text(), QStringLiteral("Мужской"));
      // The ninth digit even, and a tenth character that is never read.
      EditOf(dialog, IDC_CODE)
          ->setText(QStringLiteral("00001000"
                                   "2X"));
      dialog.Control(IDC_CODE)->setFocus();
      Press(dialog, Qt::Key_Return);
      QCOMPARE(EditOf(dialog, IDC_BIRTHDATE)->text(),
               QStringLiteral("01.01.1900"));
      QCOMPARE(EditOf(dialog, IDC_SEX)->text(), QStringLiteral("Женский"));
    });
  }

  // The input field takes what the Windows field takes: ten digits of the
  // template's width, whatever the labels widened it to. Typing stops there
  // and the text never scrolls.
  void InputHoldsTenDigits() {
    Run([](DialogWindow& dialog) {
      auto* code = dynamic_cast<FieldEdit*>(dialog.Control(IDC_CODE));
      QVERIFY(code != nullptr);
      code->setFocus();
      // The sample code fills it: typing at its start changes nothing.
      const QString sample = code->text();
      QTest::keyClicks(code, QStringLiteral("2000000010"));
      QCOMPARE(code->text(), sample);
      code->clear();
      QTest::keyClicks(code, QString(60, u'8'));
      QCOMPARE(code->text(), QString(10, u'8'));
      QVERIFY(ShowsFromStart(code));
      QTest::keyClick(code, Qt::Key_Backspace);
      QTest::keyClicks(code, QStringLiteral("76"));
      QCOMPARE(code->text(), QString(9, u'8') + u'7');
    });
  }

  // A paste replaces the selection (or goes in at the cursor) with as much
  // of the pasted text as fits, from its start, in order, up to a NUL.
  void PasteKeepsTheStartOfWhatFits_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    const QString full = QStringLiteral("3190812358");
    QTest::newRow("fits") << "12345" << 1 << 2 << "ab"
                          << "1ab45";
    QTest::newRow("over the whole, overflowing")
        << full << 0 << 10 << QStringLiteral("Код: 3190812358")
        << QStringLiteral("Код: 319081");
    QTest::newRow("same end as the old text")
        << full << 0 << 10 << "77773190812358"
        << "7777319081";
    QTest::newRow("same start as the old text")
        << full << 0 << 10 << "31908123587777" << full;
    QTest::newRow("into the middle, overflowing")
        << "12345" << 2 << 0 << QString(60, u'9') << "1299999345";
    QTest::newRow("over the middle, overflowing") << full << 2 << 3 << "7777"
                                                  << "3177712358";
    QTest::newRow("a NUL ends it")
        << full << 0 << 10 << QStringLiteral("319081") + QChar(u'\0') + "2358"
        << "319081";
    QTest::newRow("into a full field: refused")
        << full << 10 << 0 << "5" << full;
    QTest::newRow("nothing fits: the selection goes")
        << full << 9 << 1 << QStringLiteral("Щ") << full.left(9);
  }
  void PasteKeepsTheStartOfWhatFits() {
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    Run([&](DialogWindow& dialog) {
      auto* code = dynamic_cast<FieldEdit*>(dialog.Control(IDC_CODE));
      QVERIFY(code != nullptr);
      code->setFocus();
      code->SetProgramText(before);
      code->setSelection(start, length);
      QGuiApplication::clipboard()->setText(pasted);
      code->paste();
      QTEST(code->text(), "after");
      QVERIFY(ShowsFromStart(code));
    });
  }

  // Any run of typing, pasting, selecting and deleting leaves in the field
  // only what was typed or pasted, each insertion cut at its NUL and at the
  // field's width from its start, and the selection it was made over gone.
  void EditsKeepOnlyWhatWasEntered() {
    Run([](DialogWindow& dialog) {
      auto* code = dynamic_cast<FieldEdit*>(dialog.Control(IDC_CODE));
      QVERIFY(code != nullptr);
      code->setFocus();
      const QStringList pieces = {
          QStringLiteral("7"),
          QStringLiteral("Ш"),
          QStringLiteral("12345"),
          QStringLiteral("Код: 3190812358"),
          QStringLiteral("\U0001F600"),
          QStringLiteral("31") + QChar(u'\0') + QStringLiteral("99"),
          QString(30, u'0')};
      std::mt19937 random(20240611);  // NOLINT(cert-msc32-c): repeatable
      QString expected = code->text();
      for (int step = 0; step < 400; ++step) {
        const auto pick = [&random](qsizetype below) {
          return static_cast<qsizetype>(
              random() % static_cast<unsigned>(std::max<qsizetype>(below, 1)));
        };
        const qsizetype start = pick(expected.size() + 1);
        const qsizetype length = pick(expected.size() - start + 1);
        code->setSelection(static_cast<int>(start), static_cast<int>(length));
        if (pick(4) == 0) {
          QTest::keyClick(code, Qt::Key_Backspace);
          if (length > 0) {
            expected.remove(start, length);
          } else if (start > 0) {
            const qsizetype units =
                start > 1 && expected[start - 1].isLowSurrogate() &&
                        expected[start - 2].isHighSurrogate()
                    ? 2
                    : 1;
            expected.remove(start - units, units);
          }
        } else {
          QString inserted = pieces[pick(pieces.size())];
          // QTest types ASCII keys only; other texts come by the clipboard.
          const bool typed =
              inserted.size() == 1 && inserted[0].unicode() < 0x80;
          if (typed) {
            QTest::keyClicks(code, inserted);
          } else {
            QGuiApplication::clipboard()->setText(inserted);
            code->paste();
          }
          inserted.truncate(inserted.indexOf(QChar(u'\0')) < 0
                                ? inserted.size()
                                : inserted.indexOf(QChar(u'\0')));
          const auto with = [&](qsizetype count) {
            return expected.left(start) + inserted.left(count) +
                   expected.mid(start + length);
          };
          qsizetype count = inserted.size();
          while (count > 0 && !code->Fits(with(count))) --count;
          if (count > 0 && inserted[count - 1].isHighSurrogate()) --count;
          expected = with(count);
        }
        QCOMPARE(code->text(), expected);
      }
    });
  }

  // The program's own texts are taken whole; the output fields scroll and
  // take no typing, but take the focus and copy their text.
  void ProgramTextsAndOutputFields() {
    Run([&](DialogWindow& dialog) {
      const std::string long_text(80, '5');
      platform_->SetDlgItemTextA(&dialog, IDC_CODE, long_text,
                                 TextEncoding::kCp1251);
      QCOMPARE(EditOf(dialog, IDC_CODE)->text().size(), qsizetype{80});
      platform_->SetDlgItemTextA(&dialog, IDC_SEX, long_text,
                                 TextEncoding::kLocale);
      QLineEdit* sex = EditOf(dialog, IDC_SEX);
      QCOMPARE(sex->text().size(), qsizetype{80});
      QVERIFY(ShowsFromStart(sex));
      sex->setFocus();
      QTest::keyClicks(sex, QStringLiteral("12"));
      QCOMPARE(sex->text().size(), qsizetype{80});
      sex->selectAll();
      sex->copy();
      QCOMPARE(QGuiApplication::clipboard()->text(),
               QString::fromStdString(long_text));
    });
  }

  // Texts in and out: CP1251 or the locale's UTF-8 in, CP1251 out with "?"
  // for what it lacks, cut to the buffer.
  void ControlTexts_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("nine of eleven")
        << "12345678901" << 10 << QByteArray("123456789");
    QTest::newRow("no room") << "123" << 1 << QByteArray();
    QTest::newRow("no buffer") << "123" << 0 << QByteArray();
    QTest::newRow("Cyrillic")
        << "Ёж їі" << 10 << QByteArray("\xA8\xE6 \xBF\xB3");
    QTest::newRow("euro is in the code page") << "€5" << 10
                                              << QByteArray(
                                                     "\x88"
                                                     "5");
    QTest::newRow("outside the code page") << "中1" << 10 << QByteArray("?1");
    QTest::newRow("one character, two UTF-16 units: two bytes")
        << "\U0001F600"
           "1"
        << 10 << QByteArray("??1");
    QTest::newRow("cut after the ninth unit") << "3190812\U0001F600"
                                                 "358"
                                              << 10 << QByteArray("3190812??");
  }
  void ControlTexts() {
    QFETCH(QString, shown);
    QFETCH(int, capacity);
    QFETCH(QByteArray, read);
    DialogWindow dialog(AboutBoxTemplate());
    QtDialogPlatform platform;
    platform.SetDlgItemTextA(&dialog, IDC_CODE, shown.toStdString(),
                             TextEncoding::kLocale);
    QCOMPARE(EditOf(dialog, IDC_CODE)->text(), shown);
    QCOMPARE(platform.GetDlgItemTextA(&dialog, IDC_CODE, capacity),
             read.toStdString());
    platform.SetDlgItemTextA(&dialog, IDC_SEX, read.toStdString(),
                             TextEncoding::kCp1251);
    QCOMPARE(EditOf(dialog, IDC_SEX)->text(),
             Cp1251ToQString(read.toStdString()));
  }

  void FieldsAreNamedForScreenReaders() {
    DialogWindow dialog(AboutBoxTemplate());
    const std::vector<QLabel*> labels = LabelsOf(dialog);
    QCOMPARE(labels.size(), std::size_t{3});
    const int fields[] = {IDC_CODE, IDC_BIRTHDATE, IDC_SEX};
    const QString names[] = {QStringLiteral("Идентификационный код"),
                             QStringLiteral("Дата рождения"),
                             QStringLiteral("Пол")};
    for (int i = 0; i < 3; ++i) {
      QWidget* field = dialog.Control(fields[i]);
      QAccessibleInterface* accessible =
          QAccessible::queryAccessibleInterface(field);
      QVERIFY(accessible != nullptr);
      QCOMPARE(accessible->text(QAccessible::Name), names[i]);
      bool has_buddy_label = false;
      for (QLabel* label : labels) has_buddy_label |= label->buddy() == field;
      QVERIFY(has_buddy_label);
    }
    QAccessibleInterface* credits =
        QAccessible::queryAccessibleInterface(CreditsOf(dialog));
    QVERIFY(credits->text(QAccessible::Name)
                .contains(QString::fromLatin1(kHomePageAddress)));
  }

  // Centred with the arithmetic of the dialog procedure on the primary
  // screen, whose corner is (0, 0), the frame included, and not clamped.
  // The build runs it on the screens of screens/*.json: a small one, where
  // the corner goes negative, and a primary screen away from the origin.
  void CentredOnThePrimaryScreen() {
    Run([&](DialogWindow& dialog) {
      const QRect screen = QGuiApplication::primaryScreen()->geometry();
      const QRect outer = dialog.frameGeometry();
      QCOMPARE(outer.left() - screen.left(),
               (screen.width() - outer.width()) / 2);
      QCOMPARE(outer.top() - screen.top(),
               (screen.height() - outer.height()) / 2);
      const WindowRect rect = platform_->GetWindowRect(&dialog);
      QCOMPARE(rect.left, outer.left() - screen.left());
      QCOMPARE(rect.right - rect.left, outer.width());
      QCOMPARE(rect.bottom - rect.top, outer.height());
    });
  }

  // Before the window is mapped the outer rectangle holds the frame the
  // window manager announced, and placing it puts the frame there.
  void OuterRectangleIncludesTheFrame() {
    DialogWindow dialog(AboutBoxTemplate());
    const QMargins frame(4, 24, 5, 6);
    dialog.SetExpectedFrame(frame);
    const QSize client = dialog.size();
    QtDialogPlatform platform;
    platform.SetWindowPos(&dialog, nullptr, -21, 7, client.width() + 9,
                          client.height() + 30, 0);
    const QPoint origin =
        QGuiApplication::primaryScreen()->geometry().topLeft();
    QCOMPARE(dialog.geometry(), QRect(origin + QPoint(-17, 31), client));
    QCOMPARE(platform.GetWindowRect(&dialog),
             (WindowRect{-21, 7, -21 + client.width() + 9,
                         7 + client.height() + 30}));
    QVERIFY(!dialog.isVisible());
  }

  // A frame that the window manager announces only after the placement: the
  // client keeps its size, a centred window is centred again with its frame
  // (once), any other keeps its outer corner, and one that has been moved
  // stays where it was moved to.
  void LateFramePlacesOnce_data() {
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("moved");
    QTest::newRow("centred") << true << false;
    QTest::newRow("elsewhere") << false << false;
    QTest::newRow("moved by the user") << true << true;
  }
  void LateFramePlacesOnce() {
    QFETCH(bool, centred);
    QFETCH(bool, moved);
    DialogWindow dialog(AboutBoxTemplate());
    const QSize client = dialog.size();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto centred_corner = [&screen](const QSize& size) {
      return screen.topLeft() + QPoint((screen.width() - size.width()) / 2,
                                       (screen.height() - size.height()) / 2);
    };
    const QPoint corner =
        centred ? centred_corner(client) : screen.topLeft() + QPoint(13, 17);
    dialog.SetOuterGeometry(QRect(corner, client));
    const QPoint placed = dialog.geometry().topLeft();
    QCOMPARE(placed, corner);

    const QMargins frame(4, 24, 5, 6);
    const QPoint inside(frame.left(), frame.top());
    const QPoint moved_to = placed + QPoint(30, 0);
    // The empty frame told before the window is decorated changes nothing.
    dialog.FrameKnown(QMargins(), placed);
    QCOMPARE(dialog.geometry().topLeft(), placed);
    dialog.FrameKnown(frame, moved ? moved_to : placed);
    QCOMPARE(dialog.size(), client);
    const QPoint expected = moved ? placed
                            : centred
                                ? centred_corner(client.grownBy(frame)) + inside
                                : corner + inside;
    QCOMPARE(dialog.geometry().topLeft(), expected);
    // No second placement, and none of a window that stays moved.
    dialog.FrameKnown(QMargins(1, 2, 3, 4), moved ? moved_to : expected);
    QCOMPARE(dialog.geometry().topLeft(), expected);
  }

  void OtherTemplatesCannotBeCreated() {
    QtProcessPlatform process;
    const std::intptr_t result =
        DialogResult(process, "NOSUCHBOX", *procedure_);
    QCOMPARE(result, std::intptr_t{-1});
    QVERIFY(procedure_->messages.empty());
  }

  void EndedWhileStartingIsNeverShown() {
    ShowCounter shows;
    EndAtInit procedure(*platform_, shows);
    QtProcessPlatform process;
    QCOMPARE(DialogResult(process, "ABOUTBOX", procedure), std::intptr_t{7});
    QCOMPARE(shows.count, 0);
  }

  // The message box: the caption and text converted from CP1251, the error
  // icon, one OK button, over the open dialog and modal for the program.
  void MessageBoxOverTheDialog() {
    QtProcessPlatform process;
    const std::string text = process.LoadStringA(nullptr, 65511, 256);
    const std::string caption = process.LoadStringA(nullptr, 65512, 64);
    int answer = 0;
    Run([&](DialogWindow& dialog) {
      QTimer::singleShot(0, [&] {
        auto* box =
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), QStringLiteral("Application Error"));
        QCOMPARE(box->text(),
                 QStringLiteral("Приозошла ошибка. Убедитесь, что код введён "
                                "и состоит из десяти цифр."));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), qsizetype{1});
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->parentWidget(), &dialog);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
      });
      process.MessageBoxA(nullptr, text, caption,
                          MB_OK | MB_ICONERROR | MB_TASKMODAL,
                          [&answer](int closed) { answer = closed; });
      QVERIFY(QApplication::activeModalWidget() == &dialog);
    });
    QCOMPARE(answer, IDOK);
  }

  void StringTable() {
    QtProcessPlatform process;
    const std::string text =
        QStringToCp1251(QStringLiteral("Приозошла ошибка. Убедитесь, что код "
                                       "введён и состоит из десяти цифр."),
                        1000);
    QCOMPARE(text.size(), std::size_t{69});
    QCOMPARE(process.LoadStringA(nullptr, 65511, 256), text);
    QCOMPARE(process.LoadStringA(nullptr, 65507, 256), text);
    QCOMPARE(process.LoadStringA(nullptr, 65511, 10), text.substr(0, 9));
    QCOMPARE(process.LoadStringA(nullptr, 65512, 64), "Application Error");
    QCOMPARE(process.LoadStringA(nullptr, 65512, 5), "Appl");
    QCOMPARE(process.LoadStringA(nullptr, 1, 64), "");
    QVERIFY(process.RegisterClassA({}) != 0);
  }

 private:
  std::intptr_t Run(const std::function<void(DialogWindow&)>& script) {
    QtProcessPlatform process;
    return RunDialog(process, *procedure_, script);
  }

  std::unique_ptr<RecordingQtPlatform> platform_;
  std::unique_ptr<RecordingProcedure> procedure_;
};

}  // namespace
}  // namespace zelvora::qt::testing

QTEST_MAIN(zelvora::qt::testing::QtDialogTest)
#include "dialog_test.moc"
