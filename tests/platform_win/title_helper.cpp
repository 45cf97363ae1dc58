// Test helper. "title NAME": holds the window title NAME until its standard input closes.
// "args FILE ARG...": writes its arguments, one a line, into FILE.
#include "platform/win/WindowTitle.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    alarm(30); // never outlive a test run
    if (args.size() >= 3 && args[1] == QLatin1String("title")) {
        win::TWindowTitle title(args[2]);
        std::cout << (title.Active() ? "ready" : "busy") << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {}
        return 0;
    }
    if (args.size() >= 3 && args[1] == QLatin1String("args")) {
        QFile out(args[2] + QStringLiteral(".part"));
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (int i = 3; i < args.size(); ++i) out.write(args[i].toUtf8() + '\n');
        out.close();
        return out.rename(args[2]) ? 0 : 1;
    }
    return 2;
}
