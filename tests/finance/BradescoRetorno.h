#pragma once
// A Bradesco CNAB 400 return file built line by line for the account 1234-5 / 0012345-6 of issuer
// code 4567890: the header, a settled detail ("06") paid on 11/03/25, and the trailer.

#include <QFile>
#include <QString>
#include <QStringList>

namespace bradescoretorno {

inline QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

inline QString Header()
{
    QString h = Put(QString(400, ' '), 1, "02RETORNO01COBRANCA");
    h = Put(h, 27, "00000000000004567890");
    h = Put(h, 47, QString("PADARIA SAO JOAO LTDA").leftJustified(30));
    h = Put(h, 77, "237BRADESCO");
    h = Put(h, 95, "110325");
    h = Put(h, 109, "00042");
    h = Put(h, 380, "120325");
    return Put(h, 395, "000001");
}

// `valor`: 13 digits in cents, for the face value and the amount received.
inline QString Detalhe(const QString& nosso, const QString& valor, int seq)
{
    QString l = Put(QString(400, ' '), 1, "10211222333000181");
    l = Put(l, 21, "00090"
                   "1234"
                   "0012345"
                   "6");
    l = Put(l, 71, nosso + "P");
    l = Put(l, 109, "06110325" + QString("101").leftJustified(10));
    l = Put(l, 147, "100325" + valor);
    l = Put(l, 176, QString(26, '0'));
    l = Put(l, 215, QString(39, '0') + valor + QString(26, '0'));
    l = Put(l, 295, " 120325");
    l = Put(l, 319, "0000000000");
    return Put(l, 395, QString::number(seq).rightJustified(6, '0'));
}

inline QString Trailer() { return Put(QString(400, ' '), 1, "9201237"); }

inline bool Write(const QString& path, const QStringList& linhas)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    return true;
}

} // namespace bradescoretorno
