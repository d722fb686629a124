// The start-up benchmark's baseline: a bare Qt dialog with the same kinds
// and number of widgets as Zelvora's, laid out by hand, run modally, ended by
// Esc. What Zelvora costs beyond it is its own.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  QDialog dialog(nullptr,
                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog.setWindowTitle(QStringLiteral("Zelvora"));
  dialog.setFixedSize(574, 114);
  auto* go = new QPushButton(QStringLiteral("Go"), &dialog);
  go->setGeometry(300, 7, 36, 28);
  go->setDefault(true);
  (new QPushButton(QStringLiteral("X"), &dialog))->setGeometry(300, 79, 36, 28);
  const char* labels[] = {"Идентификационный код:", "Дата рождения:", "Пол:"};
  for (int i = 0; i < 3; ++i) {
    (new QLabel(QString::fromUtf8(labels[i]), &dialog))
        ->setGeometry(8, 14 + 36 * i, 182, 14);
    (new QLineEdit(&dialog))->setGeometry(190, 9 + 36 * i, 100, 23);
  }
  auto* credits =
      new QLabel(QStringLiteral("\n\nBare dialog\nhttps://example/"), &dialog);
  credits->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  credits->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  credits->setGeometry(346, 7, 220, 98);
  return dialog.exec() == QDialog::Rejected ? 0 : 1;
}
