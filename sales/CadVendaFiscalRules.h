#pragma once
// The fiscal data of a document as pure rules: the document CFOP following the customer's place,
// the line CFOPs following the document, the model and purpose lists, and the supplier's access
// key (pre-filled from what the header knows, and read back into the header); the new freight
// row, and the few reads of the fiscal block (a city's name, a key already used).

#include "sales/CadVendaCampos.h"
#include "sales/SaleDocumentHeader.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace CadVendaFiscal {

// The items of "Modelo do Documento", in order; the whole item text is stored, its first two
// characters are the model code.
const QStringList& Modelos();
// The freight modalities of the fiscal block ("Frete*") and of the transport tab ("Modalidade
// Frete*"); both store the whole item text in VENDA.FRETE.
const QStringList& ModalidadesFrete();
const QStringList& ModalidadesTransporte();
// The payer of a new freight row: the fiscal block's item whose position is the modality's first
// digit; empty for a modality that list does not hold.
QString PagadorDoFrete(const QString& modalidade);
// The NF-e purposes of "Finalidade NF-e".
const QStringList& Finalidades();

// What the CFOP conversion reads. CFOPs are in their edit form ("5.102"); a CFOP whose first
// character is a blank was never filled.
struct TCfopEntrada {
    QString Documento;   // VENDA.COD_CFOP
    QString Transporte;  // CAD_CTE.COD_CFOP of the document's transport data
    QString Pais;        // the customer's COD_PAIS
    QString UfCliente;   // the customer's state
    QString UfEmpresa;   // EMPRESA.ESTADO
    QString Direcao;     // ENTRADA_SAIDA
    QString CfopSaida;   // EMPRESA.COD_CFOP
    QString CfopEntrada; // EMPRESA.COD_CFOP_COMPRA_DENTRO
};
struct TCfopSaida {
    QString Documento, Transporte;
    bool Mudou = false;
};
// What the conversion reads of the customer's and the company's columns.
using TLeitor = std::function<QString(const char* column)>;
TCfopEntrada EntradaCfop(const QString& documento, const QString& transporte, const QString& direcao,
                         const TLeitor& cliente, const TLeitor& empresa);
TCfopSaida TrocaCfop(const TCfopEntrada& in);

// A line's CFOP under the document CFOP's first digit, with the substitution pair kept in step
// ("6.405" is "6.403" outside the state, "5.403" is "5.405" inside).
QString CfopDaLinha(const QString& documento, const QString& linha);
// "5", "6" and "7" are exits.
bool CfopDeSaida(const QString& cfop);
// A typed document CFOP of four digits: the entries of goods under substitution take "403".
QString CfopDigitado(const QString& cfop);

// The first 34 digits of a supplier's access key (state, year and month, CNPJ, model, series,
// number), for the user to type the rest; empty when the supplier has no CPF/CNPJ.
QString ChaveInicial(const QString& codEstado, const QDate& data, const QString& cpfCnpj, const QString& modelo,
                     const QString& serie, const QString& numero);
// What a 44-digit key says of the document.
struct TDadosChave {
    QDate Data;      // the first day of the key's month
    QString Numero;  // without leading zeros
    QString Serie;   // without leading zeros, "0" when nothing is left
    QString CpfCnpj; // the issuer's 14 digits
    // The header's columns it fills: the date (when the key has one), the entry number and series,
    // and the partner its CPF/CNPJ names when one is given.
    SaleDocumentHeader::THeaderChange Cabecalho(std::optional<QVariant> partner = std::nullopt) const;
};
TDadosChave LeChave(const QString& chave44);

// A new freight row of the document paid by `pagador`: a normal CT-e of a Brazilian origin with
// CST 00 and CFOP 5393, its values 0.
TCampos NovoFrete(int codigo, const QVariant& venda, const QString& pagador);
// "city / UF" of an IBGE code; empty when none.
QString CidadeUf(TDatabase& db, const QString& ibge);
// Another live document already carries the supplier's access key.
bool ChaveCadastrada(TDatabase& db, const QString& chave, const QVariant& venda);
// The CFOP is in the CFOP table.
bool CfopCadastrado(TDatabase& db, const QString& cfop);
// The sale has an NF-e that was transmitted or cancelled.
bool NfeEmitida(TDatabase& db, const QVariant& venda);

} // namespace CadVendaFiscal
