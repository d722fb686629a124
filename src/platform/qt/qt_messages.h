// Qt back end: what becomes of Qt's own diagnostic messages.
//
// Provides: a message handler that keeps Qt quiet (the program writes no
// console output) and, while the Qt application starts, turns the failure to
// reach a display into one line on standard error, naming the display that
// could not be opened, and exit code 1 instead of an abort. Fatal messages
// after the start still reach standard error, and Qt then aborts.
// Leaves out: every other message (debug, warnings, critical ones).
#ifndef ZELVORA_PLATFORM_QT_QT_MESSAGES_H_
#define ZELVORA_PLATFORM_QT_QT_MESSAGES_H_

#include <QString>
#include <QtGlobal>

namespace zelvora::qt {

class QtMessages {
 public:
  // Installs the handler; one instance at a time, for the life of the
  // program.
  QtMessages();
  QtMessages(const QtMessages&) = delete;
  QtMessages& operator=(const QtMessages&) = delete;
  ~QtMessages();

  // The Qt application is up: from now on a fatal message is Qt's own.
  void StartUpDone() { starting_ = false; }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context,
                     const QString& message);

  QtMessageHandler previous_;
  bool starting_ = true;
  // The platform plugin's first message during the start.
  QString platform_message_;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_MESSAGES_H_
