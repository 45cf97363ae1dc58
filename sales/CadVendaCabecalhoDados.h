#pragma once
// The document screen's header and partner steps over its datasets: what the header's events write
// besides the header's defaults (a purchase's bare date, the details still in edit, the hotel's
// summary in an edit of its own, the commission columns, the totals an edit shows), the partner
// list opened on a register or on what the pickers hold, the list's row taken by the header, the
// header's customer carried to the money rows, and the partner checks before a fiscal document as
// plain answers. Datasets and the database only: the screen shows what they leave.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

class TDataSet;
class TDatabase;
class TQuery;
class TTable;

namespace CadVendaCabecalhoDados {

// ---- The header's events --------------------------------------------------------------------------

// A new document's first columns: a stay's NOTA_SONFE, no rental and no employee yet.
SaleDocumentHeader::THeaderChange Iniciais(bool estadia);
// What a new document reads of itself and of the database: its status, the moment, and a sale's
// proposed number.
void LeNovoDocumento(TDatabase& db, const TDataSet& header, CadVendaCabecalho::TNovoDocumento& in);
// The header turned to the document of `key` (CadVendaColeta::FiltraDocumento), read again when
// `relido`, with the screen busy: its events leave the change alone.
void MostraDocumento(TTable& header, int key, bool& busy, bool relido = false);
// The header's details opened again on its document (none when no document is shown, as a closed
// one stays); the document's key, null when none.
QVariant ReabreDetalhes(const TDataSet& header, std::initializer_list<TQuery*> details);
// Columns written with the screen busy: its events leave the change alone.
void GravaOcupado(TDataSet& header, bool& busy, const TCampos& values);
// DT_VENDA shown as the header's direction asks (CadVendaEstado::FormatoData).
void FormatoData(TDataSet& header);
// An incoming document's DT_VENDA without its time: a purchase keeps the date only.
void DataDaCompra(TDataSet& header);
// A sale's approval by its instalments, when the company approves credit sales (APROVARAPRAZO).
void Aprovacao(TDataSet& header, TDataSet* parcelas, bool aprovarAPrazo);
// A new document's definitive number drawn and written as its kind asks (none for a typed one).
void NumeroDefinitivo(TDatabase& db, TDataSet& header, bool digitado);

// A change of `campo` (a commission rate or the net total): the commission values it moves.
void Comissao(TDataSet& header, const QString& campo);
// The employee of FUNC_COMISSAO_VENDA (or FUNC_COMISSAO_INDICACAO) brings its rate to
// FUNC_PC_VENDA (or FUNC_PC_INDICACAO).
void PcDoFuncionario(TDatabase& db, TDataSet& header, const QString& campo, const QVariant& employee);

// The figures an edit shows with the masks of the totals: the sale without the other expenses,
// those expenses, the rest, and the instalments' sum (the rest when there are instalments).
struct TTotaisEdicao {
    QString Venda, Juros, Liquido, Parcelas;
};
TTotaisEdicao TotaisEdicao(double restante, double outras, bool parcelas);

// ---- The partners -----------------------------------------------------------------------------------

// The header's column a picker serves: the supplier's or the customer's.
const char* Coluna(bool fornecedor);
// The header takes `code` in that column while it is edited; false when it is not edited.
bool Toma(TDataSet& header, bool fornecedor, const QVariant& code);
// The list's row taken while its grid is shown: a named row whose code the header does not hold
// yet; a refused value stays for the post to check.
void TomaDaGrade(TDataSet& header, bool fornecedor, const TDataSet& list);

// A partner edit left (its grid closed), by what the edit holds against the list's row and the
// header: Apaga, a text with no list row and no partner in the header, cleared with the edit's
// events; Toma, the row's name, whose code the header takes; ApagaQuieto, another text while the
// header holds another partner, cleared quietly; Fica, nothing to do.
enum class TSaida { Fica, Apaga, Toma, ApagaQuieto };
TSaida Saida(const TDataSet& header, const TDataSet& list, bool fornecedor, const QString& text);

// The payment plan the header names (FORMAPGTO_CODIGO); none (code -1) without one, or when it
// cannot be read.
CadVendaLeituras::TPlano PlanoDoCabecalho(TDatabase& db, const TDataSet& header);

// The partners the shown header names (CadVendaLeituras::Parceiros), and whether its customer is a
// walk-in (CadVendaCabecalho::SemCadastro), by the header's row and the company's consumer code.
CadVendaLeituras::TParceiros ParceirosDoCabecalho(TDatabase& db, const TDataSet& header, const QString& consumidor);
bool SemCadastro(const TDataSet& header, const QString& consumidor);
// The partner the header takes (CadVendaLeituras::Parceiro) by the header's and the list's rows and
// the company's line of business and consumer code.
CadVendaLeituras::TParceiro ParceiroDoCabecalho(TDatabase& db, const TDataSet& header, const TDataSet& list,
                                                const QString& ramo, const QString& consumidor);

// The list on every active register, standing on `code`, its after-scroll left out; whether the
// register is there.
bool ReabreLista(TQuery& list, const QVariant& code);
// The customer so found: its name and its monthly limit and credit (none when not found).
struct TNaLista {
    bool Encontrado = false;
    QString Nome;
    rtl::Currency LimiteMensal, Credito;
};
TNaLista NaLista(TQuery& list, const QVariant& code);
// The same for the header's customer; one the list does not hold leaves the header, written with
// the screen busy.
TNaLista NaLista(TQuery& list, TDataSet& header, bool& busy);
// The list searched as the pickers' texts ask (CadVendaLeituras::PreparaListaClientes), standing
// on a code typed whole.
void Procura(TQuery& list, bool todos, bool fornecedor, const QString& text, const QString& supplierText);

// An open list standing on the header's customer.
void NoCliente(TQuery& list, const TDataSet& header);
// Every row of the money datasets takes the header's customer.
void ClienteNasParcelas(const TDataSet& header, std::initializer_list<TDataSet*> money);

// The partner checks of a fiscal document of `kind` (not a manifest) after its own register was
// read: the lines' CFOP for the other destination, the register the document checks (an
// agreement's, else the header's customer, whose register is not read again) and the walk-in
// refusal.
struct TChecagemIn {
    QString Tipo;
    QVariant Nota, Cliente;
    CadVendaLeituras::TClienteFiscal Proprio; // the header's customer's register
    QString Consumidor, Remetente, UfEmpresa; // EMPRESA_COD_CONSUMIDOR, a CT-e's sender, ESTADO
};
struct TChecagem {
    bool CfopErrado = false; // "Favor corrigir o CFOP!"; nothing else was checked
    QVariant Parceiro;
    CadVendaLeituras::TClienteFiscal Cadastro;
    QString Recusa; // the walk-in's refusal; empty when the document may go on
};
TChecagem Checagem(TDatabase& db, const TChecagemIn& in);

} // namespace CadVendaCabecalhoDados
