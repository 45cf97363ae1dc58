#pragma once
// The reads of the document screen that need no widget: the payment plan and its items, the
// receivables the instalment tab weighs (a card's latest due date, the customer's open and
// overdue amounts, the first row to settle at once), the pickers of a payable row, a CFOP's
// charging flag, a product's barcode and the fiscal documents issued for a sale. The screen shows what they return.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCabecalhoRules.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class TDataSet;
class TDatabase;
class TQuery;

namespace CadVendaLeituras {

// A payment plan (CAD_FORMAPGTO with the days of its first item); code -1 = none.
struct TPlano {
    int Codigo = -1;
    rtl::Currency Juros, Adicional, PcEntrada;
    int Parcelas = 0, Dias = 0;
    bool Entrada = false;
};
std::optional<TPlano> Plano(TDatabase& db, int code);

// The days of the plan's items in their order, the first left out when skipFirst (the entry's).
std::vector<int> DiasDoPlano(TDatabase& db, int code, bool skipFirst);
// The days of the plan's second item; null when it has none.
QVariant DiasSegundaParcela(TDatabase& db, int code);

// The latest due date of the card's receivables outside the document; invalid when none.
QDate UltimoVencimentoCartao(TDatabase& db, qint64 card, const QVariant& document);

// The customer's unreceived receivables outside the document, and the part due before today.
struct TEmAberto {
    rtl::Currency Aberto, Vencido;
};
TEmAberto EmAberto(TDatabase& db, const QVariant& customer, const QVariant& document, const QDate& today);

// The first receivable (a sale) or payable (a purchase) of the document, as the immediate
// settlement reads it.
struct TPrimeiraParcela {
    int Key = 0;
    QDate Due;
    bool Received = false;
    rtl::Currency Amount;
    int Department = -1;
};
std::optional<TPrimeiraParcela> PrimeiraParcela(TDatabase& db, const QVariant& document, bool sale);

// The pickers of a stored payable row (found by its key, or by its document while it has none): a
// code with its text, -1 and no text when either is missing. Empty when the row is not stored
// (only in the screen's cache).
struct TEscolha {
    int Code = -1;
    QString Text;
};
struct TEscolhasPagar {
    TEscolha Funcionario, Grupo, Veiculo, Departamento;
};
std::optional<TEscolhasPagar> EscolhasPagar(TDatabase& db, const TDataSet* payable);

// The department of the lowest code, as a purchase's payables start with; none when there is
// none or it cannot be read.
std::optional<TEscolha> PrimeiroDepartamento(TDatabase& db);

// CFOP_FINANCEIRO_SN of a CFOP, trimmed (empty when none); cached reads the statement cache.
QString CfopFinanceiro(TDatabase& db, const QString& cfop, bool cached = false);

// The barcode of a product (a removed line shows it); null without a product or a barcode.
QVariant CodigoBarras(TDatabase& db, const QVariant& product);

// The models issued for a sale: NF-e and NFC-e (the transport documents are told by their rows).
struct TEmitidas {
    bool Nfe = false, Nfce = false, Cte = false, Mdfe = false;
};
TEmitidas Emitidas(TDatabase& db, const QVariant& sale);

// The transport pages' names: a municipality with its state, a driver with the CPF (empty when
// not found), a CFOP's nature, a customer's name and municipality code, a vehicle's plate and
// the columns a manifest needs of it (empty when not found).
struct TMunicipio {
    QString Nome, Uf;
};
TMunicipio Municipio(TDatabase& db, const QString& ibge);
struct TMotorista {
    QString Nome, Cpf;
};
TMotorista Motorista(TDatabase& db, int code);
QString CfopNatureza(TDatabase& db, const QString& cfop, bool cached = false);
QString NomeCliente(TDatabase& db, const QVariant& code, bool cached = false);
QString IbgeCliente(TDatabase& db, const QVariant& code);
QString PlacaVeiculo(TDatabase& db, int code);
QVariantList DadosVeiculo(TDatabase& db, int code);

// The customer side: whether a line of the sale (or its CT-e) carries a CFOP of the prefix
// ("5%", "6%"), the register an agreement names for the sale's customer (null or 0: none), the
// fragrance of the customer's last sale with an employee (none: no such sale) and the count of
// fixed payment plans of the customer's group.
bool ItensComCfop(TDatabase& db, const QVariant& sale, const QString& prefix);
bool CteComCfop(TDatabase& db, const QVariant& sale, const QString& prefix);
// The fiscal document of `kind` carries a CFOP of that prefix: an NF-e's lines, a CT-e's own;
// no other kind is checked.
bool CfopDoDocumento(TDatabase& db, const QString& kind, const QVariant& sale, const QString& prefix);
QVariant Convenio(TDatabase& db, const QVariant& sale);
// The register a fiscal document of the sale checks: the agreement's, else `customer`.
QVariant ParceiroDoDocumento(TDatabase& db, const QVariant& sale, const QVariant& customer);
// The register checked before a fiscal document, read by its code whatever its status (the
// picker's list holds the active ones only): its code, its state's UF and its register. All empty
// when there is no such customer.
struct TClienteFiscal {
    QString Codigo, Uf;
    CadVendaCabecalho::TCadastroCliente Cadastro;
};
TClienteFiscal ClienteFiscal(TDatabase& db, const QVariant& code);
std::optional<bool> ComEssencia(TDatabase& db, const QVariant& customer);
// The name of an active register (the picker's list holds only those); none when it is not one.
std::optional<QString> NomeAtivo(TDatabase& db, const QVariant& code);
int PlanosDoGrupo(TDatabase& db, const QVariant& customer);

// The station's freight modality, in the "config.ini" of its folder whatever the case of the
// file's name: read (empty when there is no file) and written.
QString ModeloFrete(const QString& folder);
void GravaModeloFrete(const QString& folder, const QString& modelo);

// The header's names and figures: an active customer's name (null when none), a customer's
// CPF/CNPJ, an employee's commission percentage on sales or on referrals (null when none) and
// the highest column code of a sale.
QVariant NomeClienteAtivo(TDatabase& db, const QString& code);
// The partners a shown document names: a walk-in's typed name, or the active customer's name
// (whether found, and the customer the list is opened on), and the active supplier's name.
struct TParceiros {
    bool SemCadastro = false;
    QString Cliente;
    std::optional<bool> ClienteEncontrado; // none: not looked up
    std::optional<int> ListaCliente;
    QString Fornecedor;
    bool FornecedorEncontrado = false;
};
TParceiros Parceiros(TDatabase& db, const QString& cliente, const QString& consumidor, const QString& identificacao,
                     const QString& fornecedor);
// A customer taken by the header: the customer's own employee on a new document (when the list
// stands on that customer), a laundry's fragrance check (a new document takes the fragrance of
// the customer's last one), and, for any but the company's consumer, the active supplier's name.
struct TParceiroIn {
    QString Ramo, Consumidor; // EMPRESA_RAMOATIVIDADE and EMPRESA_COD_CONSUMIDOR
    QVariant Cliente, Fornecedor;
    bool Inserindo = false;
    int FuncionarioLista = 0; // the list row's COD_FUNCIONARIO and COD_CLIENTE
    QString ClienteLista;
};
struct TParceiro {
    std::optional<int> Funcionario; // COD_FUNCIONARIO to write
    QString Essencia;               // the fragrance check's caption; empty: not a laundry
    bool EssenciaAzul = false;      // the last document had the fragrance
    QVariant ComEssencia;           // COM_ESSENCIA to write; null: none
    bool Consumidor = false;
    std::optional<QString> Fornecedor; // the supplier's name, empty when not active; none: not read
    bool LimpaFornecedor = false;      // the supplier is no active register
};
TParceiro Parceiro(TDatabase& db, const TParceiroIn& in);
QString CnpjCliente(TDatabase& db, const QVariant& code);
// The employee's sale (or referral) rate; 0 for no employee, an unknown one or no rate.
double PcFuncionario(TDatabase& db, const QVariant& employee, bool sale);
int MaiorColuna(TDatabase& db, const QVariant& sale);

// The customer list's statement and parameters as the picker's texts ask: every active register
// when `todos` on the supplier side, the suppliers by code prefix when the supplier text is all
// digits, else the search of `text` (the supplier condition on the supplier side). Not opened.
void PreparaListaClientes(TQuery& q, bool todos, bool supplierSide, const QString& text, const QString& supplierText);

} // namespace CadVendaLeituras
