#pragma once
// The paper invoice (model 1) of a sale without a form: the values its layout prints, each cut
// to its box, read from the sale, its customer and the CFOP table; and the sale row's write,
// which takes the typed number in the table of taken numbers.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TDatabase;

namespace NFAvulsa {

struct TItem {
    QString CodProduto, Servico, Cst, Unidade;
    double Qtde = 0;
    rtl::Currency VlBruto;
};

// What the layout prints besides the dialog's number and date, as stored.
struct TDados {
    // The sale.
    QString EntradaSaida, CodCfop, Observacao;
    rtl::Currency BcIcms, VlIcms, BcIcmsSubst, VlIcmsSubst, TotalBruto;
    rtl::Currency VlFrete, VlSeguro, VlOutrasDesp, VlIpi, TotalLiquido;
    // Its customer, with the district register's name and the municipality.
    QString NomeRazao, Fantasia, TipoCliente, CpfCnpj, RgIe;
    QString Endereco, NrResidencial, Referencia, BairroNome, BairroResidencial, Cep;
    QString Municipio, Uf, Telefone, Celular;
    // NATUREZA_CFOP of the sale's CFOP; empty when the code is not in the table.
    QString NaturezaCfop;
    std::vector<TItem> Itens;
};

// Reads the sale, its customer, the CFOP's nature and the lines in their order.
TDados Carrega(TDatabase& db, int notaFiscal);

// ---- The printed texts --------------------------------------------------------------------
QString Numero(int numero);            // "0000123"
QString Natureza(const TDados& d);     // 24 characters
QString Cfop(const TDados& d);         // the digits
QString Cliente(const TDados& d);      // the trade name for a one-character name; 46
QString CpfCnpj(const TDados& d);      // by TIPO_CLIENTE
QString Endereco(const TDados& d);     // street, number, reference; 34
QString Bairro(const TDados& d);       // 18
QString Cep(const TDados& d);          // the digits
QString Municipio(const TDados& d);    // 27
QString Telefone(const TDados& d);     // home, else mobile, digits
QString Valor(const rtl::Currency& v); // "########0.00"
QString Quantidade(double q);          // "#########0.000"
QString Unitario(const TItem& item);   // gross / quantity; 0,00 for quantity 0
QString Descricao(const TItem& item);  // 29
QString Data(const QDateTime& t);      // DD/MM/YYYY
QString Hora(const QDateTime& t);      // HH:MM:SS

// ---- The sale row's write -----------------------------------------------------------------
struct TGravacao {
    bool Ok = false;
    QString Mensagem; // why nothing was written
};
// In one transaction: the number taken for model 1 (a number another sale holds refuses the
// write, naming it; a number this sale held before is freed), then the sale's issue date,
// "EMITIDA", model 1, the number and 'S' as transmitted.
TGravacao Grava(TDatabase& db, int notaFiscal, int empresa, int serie, int numero, const QDateTime& emissao);

} // namespace NFAvulsa
