#pragma once
// Record layouts of the NF-e TXT import file, one text per NF-e layout version. Each line is
// "<group id> RECORD|FIELD¨|FIELD¨...": the writer's TXT rendering enters a record when it writes
// the group of that id, and the TXT reader finds a field by the position of its name.

#include <QString>

namespace nfe {

// Upper-cases Linha, ends it with LF CR and appends it to Texto.
void AddLayoutLine(QString& Texto, const QString& Linha);

// The layout lines of "1.10", "2.00", "3.10" or "4.00" (compared exactly); empty for any other.
QString NFeTxtLayoutText(const QString& Versao);

} // namespace nfe
