#pragma once
// A bank's remittance written to a folder of its own with the fixture's issuer: titles with a
// carteira, the file read back, and the golden-file check that also writes the list a second time
// and finds the titles as they were.

#include "BoletoFixture.h"
#include "CnabGolden.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace remessa {

class TRemessa : public ::testing::Test {
public:
    explicit TRemessa(rvd::TRvdTipoCobranca tipo) : tipo_(tipo) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        boleto = fixture::Boleto(tipo_);
        boleto->DirArqRemessa = dir.path();
    }

    // Due on 10/03/2025 unless told otherwise, issued on 20/02/2025.
    rvd::TRvdTitulo& Titulo(const QString& carteira, const QString& numero, const QString& documento, double valor,
                            rtl::TDateTime vencimento = fixture::Day(2025, 3, 10))
    {
        rvd::TRvdTitulo& t = *boleto->NewTitulo();
        t.SetCarteira(carteira);
        t.SetNossoNumero(numero);
        t.NumeroDocumento = documento;
        t.SetVencimento(vencimento);
        t.SetValorDocumento(rtl::Currency(valor));
        t.DataDocumento = fixture::Day(2025, 2, 20);
        return t;
    }

    // Remittance 7 under `name`.
    QByteArray Write(const QString& name)
    {
        boleto->NomeArqRemessa = name;
        return cnabgolden::ReadFile(boleto->GerarRemessa(7));
    }

    // The file is the golden one; written again, the same bytes, and `state` of the titles as
    // before.
    void ExpectGolden(const QString& golden, int width, int records, const std::function<QString()>& state)
    {
        const QString antes = state();
        const QByteArray bytes = Write(QStringLiteral("A.REM"));
        EXPECT_EQ(cnabgolden::GoldenMismatch(bytes, golden, width, records).toStdString(), "");
        EXPECT_EQ(Write(QStringLiteral("B.REM")), bytes);
        EXPECT_EQ(state().toStdString(), antes.toStdString());
    }

    QTemporaryDir dir;
    std::unique_ptr<rvd::TRvdBoleto> boleto;

private:
    rvd::TRvdTipoCobranca tipo_;
};

} // namespace remessa
