#pragma once
// Hand-built return files and what the tests read of them: records filled column by column, a
// return file written to a folder of its own and read by the engine, the titles' dates, values
// and reasons as text.

#include "BoletoFixture.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace retorno {

// The line with text written from its column `col` (1-based) on.
inline QString Put(QString line, int col, const QString& text)
{
    line.replace(col - 1, text.size(), text);
    return line;
}

inline QString Blank(int n)
{
    return QString(n, QLatin1Char(' '));
}

inline QString Seq(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

inline QString Date(rtl::TDateTime d)
{
    return d == 0 ? QStringLiteral("0") : rtl::FormatDateTime("dd/mm/yyyy", d);
}

inline QString Cents(rtl::Currency v)
{
    return QString::number(rtl::CentsOf(v));
}

// "08=Nosso numero invalido;..."
inline QString Reasons(const rvd::TRvdTitulo& t)
{
    QStringList out;
    EXPECT_EQ(t.MotivoRejeicaoComando.size(), t.DescricaoMotivoRejeicaoComando.size());
    for (int i = 0; i < t.MotivoRejeicaoComando.size(); ++i)
        out << t.MotivoRejeicaoComando[i] + "=" + t.DescricaoMotivoRejeicaoComando.value(i);
    return out.join(";");
}

// The fixture's issuer on a bank's layout, reading the return file `arquivo` of a folder of its own.
class TLeitura : public ::testing::Test {
public:
    TLeitura(rvd::TRvdTipoCobranca tipo, QString arquivo) : tipo_(tipo), arquivo_(std::move(arquivo)) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(tipo_);
        boleto->DirArqRetorno = dir.path();
        boleto->NomeArqRetorno = arquivo_;
    }

    void Read(const QStringList& lines)
    {
        QFile f(dir.filePath(boleto->NomeArqRetorno));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lines)
            f.write(l.toLatin1() + "\r\n");
        f.close();
        boleto->LerRetorno();
    }

    const rvd::TRvdTitulo& Titulo(int i) const { return *boleto->ListadeBoletos()[i]; }

    QTemporaryDir dir;
    std::unique_ptr<rvd::TRvdBoleto> boleto;

private:
    rvd::TRvdTipoCobranca tipo_;
    QString arquivo_;
};

} // namespace retorno
