// What the in-process tests of the Qt dialog share: a dialog procedure that
// records every message on its way to the real one, a dialog platform that
// records the texts it writes and the addresses it opens, and a way to run
// the modal dialog with a script inside its loop.
#ifndef ZELVORA_TESTS_QT_DIALOG_HARNESS_H_
#define ZELVORA_TESTS_QT_DIALOG_HARNESS_H_

#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "decode/date_settings.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_dialog_platform.h"
#include "platform/qt/qt_locale_source.h"
#include "platform/qt/qt_process_platform.h"
#include "ui/code_dialog.h"

namespace zelvora::qt::testing {

struct Message {
  std::uint32_t message;
  WParam wparam;
  LParam lparam;
};

struct Command {
  int id;
  int notification;
  friend bool operator==(const Command&, const Command&) = default;
};

struct TextWrite {
  int id;
  std::string text;
  TextEncoding encoding;
  friend bool operator==(const TextWrite&, const TextWrite&) = default;
};

// The Qt platform, noting the texts written to controls and the addresses
// handed to the opener, which answers `opens`.
class RecordingQtPlatform : public QtDialogPlatform {
 public:
  RecordingQtPlatform();

  void SetDlgItemTextA(WindowHandle dialog, int id, std::string_view text,
                       TextEncoding encoding) override;

  std::vector<TextWrite> writes;
  std::vector<QUrl> opened;
  bool opens = true;
};

// Records every message, then hands it to the real dialog procedure with
// Russian date settings; `swallow_cancel` keeps the cancel command from it.
class RecordingProcedure : public DialogProcedure {
 public:
  explicit RecordingProcedure(DialogPlatform& platform);

  bool HandleMessage(WindowHandle dialog, std::uint32_t message, WParam wparam,
                     LParam lparam) override;

  std::vector<Command> Commands() const;

  std::vector<Message> messages;
  bool swallow_cancel = false;
  // Runs first at WM_INITDIALOG, with the dialog as the platform built it.
  std::function<void(DialogWindow&)> on_init;

 private:
  QtLocaleSource locale_;
  DateSettings settings_;
  CodeDialog code_dialog_;
};

// Runs the dialog modally. `script` runs inside the modal loop once the
// dialog is shown; a dialog it leaves open is ended with -100.
std::intptr_t RunDialog(QtProcessPlatform& process, DialogProcedure& procedure,
                        const std::function<void(DialogWindow&)>& script);

// DialogBoxParamA for the template `name`: the value its continuation is
// given (Qt's modal loop blocks, so the continuation has run on return).
std::intptr_t DialogResult(QtProcessPlatform& process, const char* name,
                           DialogProcedure& procedure);

// A key press and release as the keyboard gives them: to the widget that
// has the focus in `dialog`.
void Press(DialogWindow& dialog, Qt::Key key,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left-button click, and a double click as the mouse gives it (press,
// release, press, release), at the widget's centre.
void Click(QWidget* widget);
void DoubleClick(QWidget* widget);

QString TextOf(const QWidget* control);

}  // namespace zelvora::qt::testing

#endif  // ZELVORA_TESTS_QT_DIALOG_HARNESS_H_
