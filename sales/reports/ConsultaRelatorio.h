#pragma once
// One statement of a report: its lines and its named parameters, bound by the screen that runs it.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

struct TConsultaRelatorio {
    QStringList Linhas;
    std::vector<std::pair<QString, QVariant>> Parametros;
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
    bool Vazia() const { return Linhas.isEmpty(); }
};
