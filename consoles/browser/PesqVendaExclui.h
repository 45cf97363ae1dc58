#pragma once
// "Excluir" of the sales browser over the database, with no widget: the refusals of a rental
// deletion, and each document excluded in one transaction of its own. A document is excluded
// through the sale document's exclusion (the one the sale screen runs), which also gives back the
// credit it used and its stock; a rental gives back the credit it gave and its containers' goods
// and is marked by the browser's own routine. Whether a document was excluded before is read from
// its stored row inside the transaction, so nothing is given back twice.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class TDatabase;

namespace PesqVendaExclui {

inline constexpr const char* MsgTemCerteza = "Tem certeza que deseja excluir registros selecionados?";
inline constexpr const char* MsgMotivoInvalido = "Motivo cancelamento não informado corretamente!";
inline constexpr const char* MsgLocacaoRecebida = "Impossível excluir locação já recebida!";
inline constexpr const char* MsgLocacaoEntregue = "Favor extornar entrega/retirada antes de excluir!";

// A selected row as the grid loaded it.
struct TLinha {
    int Referencia = 0;
    int Cliente = 0;
    QString Nf; // the number shown
    QString BoOrcamento, EntradaSaida, NotaGerarSped, StatusNota, Status, NfseTransmitida, NfseCancelada;
    QVariant CodUnifica, CodUnificando;
    rtl::Currency TotalLiquido{};
    // Rental rows.
    int Produto = 0;
    double Qtde = 0;
    QString ProdApto;
    bool Entregou = false; // DT_ENTREGOU set
};

// Who excludes, and what the company keeps.
struct TQuem {
    int Usuario = 0, Autorizou = 0;
    QString Motivo;
    QString Ramo;               // EMPRESA_RAMOATIVIDADE
    bool EstoqueFiscal = false; // EMPRESA_BO_ESTOQUE_FISCAL
    bool ControlaEstoque = true;
    bool UltimoCusto = false;
    bool SoPortadorCartao = false; // the installation's setting of the credit refund
    QString CfopEmpresa;
};

// The company's side of `TQuem` from its settings (`empresa` gives a column of EMPRESA), with
// the installation's setting of the credit refund.
TQuem QuemDaEmpresa(const std::function<QString(const char*)>& empresa, bool soPortadorCartao);

// The rows of one rental document go together: the documents in the order first selected, each
// with its rows and the grid's row (of `linhasDaGrade`, one for each of `linhas`) first selected.
struct TDocumento {
    int Referencia = 0;
    int PrimeiraLinha = -1;
    std::vector<TLinha> Linhas;
};
std::vector<TDocumento> PorDocumento(const std::vector<TLinha>& linhas, const std::vector<int>& linhasDaGrade);

// The login of user `codigo`, empty when there is none.
QString LoginDe(TDatabase& db, int codigo);

// The rental refusal of the whole selection (read before anything changes), empty when none.
QString RecusaLocacao(TDatabase& db, const std::vector<TLinha>& linhas);

struct TExcluido {
    bool JaExcluido = false; // nothing was given back
    rtl::Currency Credito{}; // the credit given back (or taken back, for a rental)
    rtl::Currency Total{};   // TOTAL_LIQUIDO as stored
    QString Nf;              // NF as stored
};

// One document of any mode but rentals.
TExcluido Exclui(TDatabase& db, const TLinha& linha, const TQuem& quem);

// One rental document with its selected rows: the credit it gave taken back, the goods of its
// rows returned (the product or its container product, PROD_MOTIVOCANC cleared) and the document
// marked by the browser's rental routine (PesqVendaDados::MarcaLocacaoExcluida), all in one
// transaction.
TExcluido ExcluiLocacao(TDatabase& db, const std::vector<TLinha>& linhas, int usuario, int autorizou);

} // namespace PesqVendaExclui
