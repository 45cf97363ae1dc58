#pragma once
// A boleto component with a fixed clock and a Bradesco issuer, for the tests of this folder.

#include "banking/RvdBoleto.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QString>

#include <memory>
#include <string>

namespace fixture {

inline std::string S(const QString& s) { return s.toStdString(); }

// The message of the exception f raises.
template <typename F> QString MessageOf(F&& f)
{
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

inline rtl::TDateTime Day(int y, int m, int d) { return rtl::EncodeDate(y, m, d); }

// 2025-02-20 14:30:15
inline rtl::TDateTime Now() { return rtl::EncodeDate(2025, 2, 20) + rtl::EncodeTime(14, 30, 15, 0); }

inline std::unique_ptr<rvd::TRvdBoleto> Boleto(rvd::TRvdTipoCobranca tipo = rvd::cobBradesco)
{
    auto b = std::make_unique<rvd::TRvdBoleto>();
    b->Clock = [] { return Now(); };
    b->Banco().SetTipoCobranca(tipo);
    rvd::TRvdCedente& c = b->Cedente();
    c.Nome = QStringLiteral("Padaria São João Ltda");
    c.CodigoCedente = QStringLiteral("4567890");
    c.SetTipoInscricao(rvd::pJuridica);
    c.SetCNPJCPF(QStringLiteral("11222333000181"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    c.Convenio = QStringLiteral("1234567");
    return b;
}

// The payers of the remittance tests: a person with a full address and a company with a street.
inline void PayerMaria(rvd::TRvdSacado& s)
{
    s.Pessoa = rvd::pFisica;
    s.CNPJCPF = QStringLiteral("123.456.789-09");
    s.NomeSacado = QStringLiteral("Maria da Conceição");
    s.Logradouro = QStringLiteral("Rua das Flores");
    s.Numero = QStringLiteral("100");
    s.Bairro = QStringLiteral("Bela Vista");
    s.Cidade = QStringLiteral("São Paulo");
    s.UF = QStringLiteral("SP");
    s.CEP = QStringLiteral("01310100");
}

inline void PayerMercado(rvd::TRvdSacado& s)
{
    s.Pessoa = rvd::pJuridica;
    s.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    s.NomeSacado = QStringLiteral("Mercado Bom Preço Ltda");
    s.Logradouro = QStringLiteral("Avenida Brasil");
    s.Numero = QStringLiteral("2000");
}

} // namespace fixture
