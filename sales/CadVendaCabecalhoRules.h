#pragma once
// The values a new document's header starts with, worked out on plain values: the screen reads
// the user, the company, the station and the mode it was opened in, writes the columns of the
// typed change and keeps what is its own (the pickers, the panels, the buttons).

#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/SaleDocumentHeader.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace CadVendaCabecalho {

struct TNovoDocumento {
    bool Purchase = false;
    // What the company's line of business does to it.
    CadVendaDatasRules::TFatosDoRamo Fatos;
    bool EstadiaEstacao = false;    // the station opened in stay mode
    bool StartAsQuote = false;      // the caller asked for a quote
    bool CheckIn = false;           // the screen is in check-in mode
    QString User, Employee, Login;  // the user's CODIGO, COD_FUNCIONARIO and LOGIN
    bool SuggestCommission = false; // the user's SUGERIR_COMISSAO
    bool AskWhoPaid = false;        // the company's EMPRESA_PERGUNTARQUEMPAGOU
    QVariant Station;               // the logged station's ECF_CODIGO; invalid when none
    int Department = 0;             // the user's department (0 = none)
    QString StationFreight;         // the station's freight modality; empty when none
    bool Issued = false;            // STATUS_NOTA already "EMITIDA"
    QDateTime Now;
    QDateTime HandedSaleDate, HandedEntryDate; // dates handed by the caller; invalid when none
    QString Cfop;                              // the company's default CFOP of the direction
    QVariant ProposedNumber;                   // a sale's proposed NF
    // The company's, the user's and the logged station's columns (rows absent or closed: none);
    // the rest is the screen's to fill.
    static TNovoDocumento FromRows(bool purchase, const TDataSet* empresa, const TDataSet* usuario,
                                   const TDataSet* estacao);
    // The sale's and the entry's dates the caller handed over, as the main window keeps them: none
    // while the sale's is 0.
    void Entregues(rtl::TDateTime venda, rtl::TDateTime entrada);
};

// The new document's columns.
SaleDocumentHeader::THeaderChange NovoDocumento(const TNovoDocumento& in);

// The customer's register before a fiscal document, checked field by field in this order: the
// notice of a missing or wrong field (empty: it is right), and whether the register, edited,
// now holds what the field needs.
enum class TCampoCliente { Documento, Cep, Endereco, Bairro };
inline constexpr TCampoCliente CamposCliente[] = {TCampoCliente::Documento, TCampoCliente::Cep, TCampoCliente::Endereco,
                                                  TCampoCliente::Bairro};
struct TCadastroCliente {
    QString CpfCnpj, Tipo, Cep, Endereco, Bairro, BairroCodigo, BairroNome;
};
QString FaltaCliente(TCampoCliente campo, const TCadastroCliente& c);
bool CorrigidoCliente(TCampoCliente campo, const TCadastroCliente& c);
// The register as the customer list's row holds it (CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL ...).
TCadastroCliente CadastroCliente(const std::function<QString(const char* column)>& lista);

// The columns a post stamps on the header: the payment plan, kept only when it is one of the
// group's fixed plans; a walk-in's typed name on the consumer register; the user who made the
// document when none is stamped yet; the return mark. The walk-in's customer, written before the
// plan, drops the plan as any customer written does, unless the screen is busy and its events leave
// the header alone: the fixed plan then stays.
struct TGravacao {
    bool Entrada = false;           // ENTRADA_SAIDA "ENTRADA"
    int Plano = 0;                  // the plan chosen; 0 = none
    bool Fixas = false;             // the group's fixed plans selected
    bool SemCadastro = false;       // the customer edit holds a walk-in's name
    QString Nome, Consumidor;       // that name and EMPRESA_COD_CONSUMIDOR
    QString Usuario, UsuarioLogado; // USUARIO_CODIGO and the logged user's CODIGO
    bool FiscalCompra = false;      // the purchase's fiscal panel shown
    bool Ocupado = false;           // the screen busy: its events leave the columns written alone
    // The header's direction and user, the company's consumer and the logged user's code.
    static TGravacao FromRows(const TDataSet& header, const TDataSet* empresa, const TDataSet* usuario);
};
SaleDocumentHeader::THeaderChange AoGravar(const TGravacao& in);

// A walk-in: the company's consumer register with the name typed for the document.
bool SemCadastro(const QString& cliente, const QString& consumidor, const QString& identificacao);

// The walk-in refusal of a fiscal document (kind "CTE" for a CT-e): its partner, or a CT-e's
// sender, is the company's consumer register. Empty when the document may go on.
QString RecusaConsumidor(const QString& kind, const QString& parceiro, const QString& remetente,
                         const QString& consumidor);
// The CFOP prefix the lines must not carry: "5%" for a customer of another state, else "6%".
QString CfopDeOutroDestino(const QString& ufCliente, const QString& ufEmpresa);

// What a change of one header column starts while the header is edited (the column's name in any
// case; saida: the document goes out): the customer's partner and plan, the purchase panel, the
// lines' commissions, the instalments' filter, the date's format (the date of the direction only),
// the commission figures (from a percentage, or from the total alone) and an employee's percentage.
enum class TReacao {
    Nenhuma,
    Cliente,
    Direcao,
    Funcionario,
    Orcamento,
    Data,
    Comissao,
    ComissaoDoTotal,
    PcDoFuncionario
};
TReacao ReacaoAoCampo(const QString& coluna, bool saida);

} // namespace CadVendaCabecalho
