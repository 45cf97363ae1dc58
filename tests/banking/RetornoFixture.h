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

inline QString Blank(int n) { return QString(n, QLatin1Char(' ')); }

inline QString Seq(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

inline QString Date(rtl::TDateTime d) { return d == 0 ? QStringLiteral("0") : rtl::FormatDateTime("dd/mm/yyyy", d); }

inline QString Cents(rtl::Currency v) { return QString::number(rtl::CentsOf(v)); }

// "08=Nosso numero invalido;..."
inline QString Reasons(const rvd::TRvdTitulo& t)
{
    QStringList out;
    EXPECT_EQ(t.MotivoRejeicaoComando.size(), t.DescricaoMotivoRejeicaoComando.size());
    for (int i = 0; i < t.MotivoRejeicaoComando.size(); ++i)
        out << t.MotivoRejeicaoComando[i] + "=" + t.DescricaoMotivoRejeicaoComando.value(i);
    return out.join(";");
}

// A CNAB 400 file: the records with the trailer last, each numbered by its line at 395-400.
inline QStringList Numbered400(QStringList lines, const QString& trailer)
{
    lines << trailer;
    for (int i = 0; i < lines.size(); ++i) lines[i] = Put(lines[i], 395, Seq(i + 1, 6));
    return lines;
}

// A CNAB 240 file of one lot of bank `banco` ("748"): the details numbered at 9-13, the lot's and
// the file's trailers with their counts.
inline QStringList Lote240(const QString& banco, const QString& header, const QString& loteHeader,
                           const QStringList& detalhes)
{
    QStringList out = {header, loteHeader};
    for (int i = 0; i < detalhes.size(); ++i) out << Put(detalhes[i], 9, Seq(i + 1, 5));
    out << Put(Put(Blank(240), 1, banco + "00015"), 18, Seq(int(detalhes.size()) + 2, 6));
    out << Put(Put(Blank(240), 1, banco + "99999"), 18, "000001" + Seq(int(detalhes.size()) + 4, 6));
    return out;
}

// "Nome|CNPJ|kind|branch-digit|account-digit|code": what a reader may take from a file.
inline QString Issuer(const rvd::TRvdCedente& c)
{
    return QStringList{c.Nome,
                       c.CNPJCPF(),
                       QString::number(int(c.TipoInscricao())),
                       c.Agencia() + "-" + c.AgenciaDigito,
                       c.Conta() + "-" + c.ContaDigito,
                       c.CodigoCedente}
        .join("|");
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
        for (const QString& l : lines) f.write(l.toLatin1() + "\r\n");
        f.close();
        boleto->LerRetorno();
    }

    const rvd::TRvdTitulo& Titulo(int i) const { return *boleto->ListadeBoletos()[i]; }

    // Read on a fresh component: the file is refused with `message`, no title is left and the
    // issuer is as configured.
    void ExpectRefused(const QStringList& lines, const std::string& message)
    {
        SetUp();
        const QString antes = Issuer(boleto->Cedente());
        QString got = QStringLiteral("<no error>");
        try {
            Read(lines);
        } catch (const rtl::Exception& e) {
            got = e.Message();
        }
        EXPECT_EQ(got.toStdString(), message);
        EXPECT_EQ(boleto->ListadeBoletos().Count(), 0);
        EXPECT_EQ(Issuer(boleto->Cedente()).toStdString(), antes.toStdString());
    }

    QTemporaryDir dir;
    std::unique_ptr<rvd::TRvdBoleto> boleto;

private:
    rvd::TRvdTipoCobranca tipo_;
    QString arquivo_;
};

} // namespace retorno
