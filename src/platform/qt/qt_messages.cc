#include "platform/qt/qt_messages.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelvora::qt {

namespace {

// The handler reaches the installed instance through this, and nothing else.
QtMessages* g_messages = nullptr;

constexpr int kStartFailedExitCode = 1;

// What the X11 plugin says when its display cannot be opened: this, then the
// display's name as it tried it.
constexpr QLatin1StringView kX11Failure("could not connect to display");

bool IsPlatformCategory(const char* category) {
  return category != nullptr && std::strncmp(category, "qt.qpa.", 7) == 0;
}

// One line for the user: the display that could not be opened, or else what
// the platform plugin said first.
QByteArray StartFailureLine(const QString& platform_message,
                            const QString& fatal_message) {
  QString line;
  if (platform_message.startsWith(kX11Failure)) {
    const QString display = platform_message.mid(kX11Failure.size()).trimmed();
    line = display.isEmpty()
               ? QStringLiteral("cannot open a display: DISPLAY is not set")
               : QStringLiteral("cannot open display %1").arg(display);
  } else if (!platform_message.isEmpty()) {
    line = platform_message;
  } else {
    line = fatal_message.section(u'\n', 0, 0);
  }
  return "zelvora: " + line.toLocal8Bit() + '\n';
}

}  // namespace

QtMessages::QtMessages() : previous_(qInstallMessageHandler(Handle)) {
  g_messages = this;
}

QtMessages::~QtMessages() {
  qInstallMessageHandler(previous_);
  g_messages = nullptr;
}

void QtMessages::Handle(QtMsgType type, const QMessageLogContext& context,
                        const QString& message) {
  QtMessages* self = g_messages;
  if (self != nullptr && self->starting_) {
    if (type != QtFatalMsg) {
      if (self->platform_message_.isEmpty() &&
          IsPlatformCategory(context.category)) {
        self->platform_message_ = message;
      }
      return;
    }
    const QByteArray line = StartFailureLine(self->platform_message_, message);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()),
                stderr);
    std::fflush(stderr);
    // An ordinary end: no abort, no core file.
    std::_Exit(kStartFailedExitCode);
  }
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

}  // namespace zelvora::qt
