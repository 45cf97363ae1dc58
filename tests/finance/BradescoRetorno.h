#pragma once
// Bradesco return files built line by line from the public CNAB layouts for the account 1234-5 /
// 0012345-6 of issuer code 4567890 and CNPJ 11.222.333/0001-81: the CNAB 400 header, a settled
// detail ("06") paid on 11/03/25 and credited on 12/03/25, and the trailer with its totals; the CNAB 240 file
// with its lot, segments T and U and the counts of its trailers.

#include "tests/banking/BradescoTrailer400.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace bradescoretorno {

inline QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

inline QString Zeros(qint64 n, int width) { return QString::number(n).rightJustified(width, '0'); }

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
    l = Put(l, 21,
            "00090"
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
    return Put(l, 395, Zeros(seq, 6));
}

// The trailer after `detalhes`, with their counts and values as the bank writes them.
inline QString Trailer(const QStringList& detalhes)
{
    return bradescotrailer::Trailer400(detalhes, int(detalhes.size()) + 2);
}

// The file around its details: header, the details and the trailer.
inline QStringList Arquivo400(const QStringList& detalhes, const QString& header = Header())
{
    return QStringList{header} + detalhes + QStringList{Trailer(detalhes)};
}

// ---- CNAB 240 ----------------------------------------------------------------------------------

inline QString Header240()
{
    QString l = Put(QString(240, ' '), 1, "23700000");
    l = Put(l, 18, "211222333000181" + QString(20, '0'));
    l = Put(l, 53, "0123450000000123456");
    l = Put(l, 73, QString("PADARIA SAO JOAO LTDA").leftJustified(30) + "BRADESCO");
    return Put(l, 143, "211032025080000000042");
}

inline QString Lote240()
{
    QString l = Put(QString(240, ' '), 1, "23700011T01  042 2011222333000181" + QString(20, '0'));
    return Put(l, 54, "0123450000000123456");
}

// Segment T of a title of 100,00 due on 10/03/2025 with the occurrence `ocorrencia`.
inline QString SegmentoT(const QString& nosso, const QString& ocorrencia = "06")
{
    QString l = Put(QString(240, ' '), 1, "2370001300000T " + ocorrencia);
    l = Put(l, 18, "0123450000000123456");
    l = Put(l, 38, "00900000" + nosso + "P9");
    l = Put(l, 59, QString("101").leftJustified(15) + "10032025" + "000000000010000");
    return Put(l, 199, "000000000000000" + QString(10, ' '));
}

// Segment U: `pago` 15 digits in cents, paid on `data` and credited on `credito`.
inline QString SegmentoU(const QString& pago, const QString& data = "11032025", const QString& credito = "12032025")
{
    QString l = Put(QString(240, ' '), 1, "2370001300000U 06");
    l = Put(l, 18, QString(60, '0') + pago + QString(15, '0') + QString(15, '0') + QString(15, '0'));
    return Put(l, 138, data + credito);
}

// The file around its details: header, one lot and its trailer, the file trailer, with the
// details numbered in the lot and the counts of both trailers.
inline QStringList Arquivo240(const QStringList& detalhes)
{
    QStringList out = {Header240(), Lote240()};
    for (int i = 0; i < detalhes.size(); ++i) out << Put(detalhes[i], 9, Zeros(i + 1, 5));
    out << Put(Put(QString(240, ' '), 1, "23700015"), 18, Zeros(detalhes.size() + 2, 6));
    out << Put(Put(QString(240, ' '), 1, "23799999"), 18, "000001" + Zeros(detalhes.size() + 4, 6));
    return out;
}

inline bool Write(const QString& path, const QStringList& linhas)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    return true;
}

} // namespace bradescoretorno
