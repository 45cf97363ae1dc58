#pragma once
// What the booklet and the promissory note print, computed from the rows before any page is
// drawn: the console's selection read by its keys, the total instalments of each document, and
// the customer, document, address and telephone lines, the daily interest and the promise text.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class TDatabase;

namespace CarneRules {

// A selected row: by its key, or (rows from before keys existed) by its own values.
struct TChave {
    int RecCodigo = 0;
    int CodCliente = 0;
    std::optional<int> NotaFiscal;
    int Parcela = 0;
    rtl::TDateTime DtPgto = 0; // 0: none
    rtl::Currency VlParcela;
};
struct TComando {
    QString Sql;
    QVariantMap Params;
};
// One parameter per value; `booklet` names the walk-in sale's identification instead of the customer.
TComando SelecaoSql(const QList<TChave>& chaves, bool booklet);

struct TParcela {
    QString Nome, Fantasia, TipoCliente, CpfCnpj, Endereco, Numero, Referencia, Bairro, BairroNome, Municipio, Uf, Cep,
        Telefone, Celular;
    rtl::TDateTime Vencimento = 0, DtVenda = 0;
    QString Nf;
    int Parcela = 0, TotalParcelas = 0;
    rtl::Currency VlParcela;
    // The acceptance form's.
    QString RgIe;
    rtl::Currency VlJuros, VlDesconto;
    bool Aberta = false; // BO_RECEBIDA "N"
    int RecCodigo = 0;
};
QList<TParcela> Le(TDatabase& db, const QList<TChave>& chaves, bool booklet);

// "CLIENTE: " + the trade name (booklet); the promissory note names a person by NOME_RAZAO.
QString LinhaCliente(const TParcela& p, bool promissoria);
QString LinhaDocumento(const TParcela& p); // "C.P.F.: " or "CNPJ.: "
QString LinhaEndereco(const TParcela& p);
QString LinhaTelefone(const TParcela& p); // empty without a number
// VL_PARCELA × PC_MES ÷ 100 ÷ 30, to the cent.
rtl::Currency MoraDiaria(rtl::Currency vlParcela, double pcMes);
// "30 DE DEZEMBRO DE 2014".
QString DataPorExtenso(rtl::TDateTime d);
// " CNPJ: 99.999.999/9999-99", or nothing for an empty CNPJ or "11111111111111".
QString ParteCnpj(const QString& cnpj);
struct TEmpresa {
    QString RazaoSocial, Cnpj, Cidade, Estado;
};
QString Promessa(const TParcela& p, const TEmpresa& e, double pcMes);

// The booklet cover's captions: the current row's customer and due day ("00"), and the due dates
// ("DD/MM/YYYY") of the first and last selected rows, in the grid's selection order.
struct TCapa {
    QString Fantasia, Nome, Celular, Endereco, DiaVencimento, Primeiro, Ultimo;
};
TCapa Capa(const TParcela& atual, const QList<rtl::TDateTime>& vencimentos);

// The acceptance form: PC_MES ÷ 30 ÷ 100 × VL_PARCELA × days late (fractional, from `agora`), to
// the cent, for an open instalment with PC_MES above zero; zero otherwise or without "Imprimir &Juros".
rtl::Currency JurosAceite(const TParcela& p, double pcMes, rtl::TDateTime agora, bool imprimirJuros);
struct TAceite {
    QString Endereco, Telefone, ValorParcela, Juros, ValorReceber, Extenso;
};
// `telefones`: the logged user's USUARIOS_TELEFONE_VER.
TAceite Aceite(const TParcela& p, rtl::Currency juros, bool telefones);

} // namespace CarneRules
