#pragma once
// "Lançamento Múltiplo": one charge of the same value, description and month for many customers.
// The customer list with their situation in the month, the month's totals, and the posting of a
// batch (one DT_VENDA, one transaction). Every value reaches the statements as a parameter.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class TDatabase;

namespace ReceberMultiploRules {

struct TFiltro {
    rtl::TDateTime Vencimento = 0; // any day of the month
    std::optional<int> Cliente;    // "Cliente:"; narrows the list only
    std::optional<int> Grupo;      // none: "TODOS"
    QString TipoCobranca;          // empty: "TODOS"
    bool ComAReceber = true, ComRecebido = true, SemCobranca = true;
};
struct TCliente {
    int Codigo = 0;
    QString Nome, TipoCobranca, Grupo;
    int DiaVenc = 0; // 0: none
    int AReceber = 0, Recebido = 0;
    rtl::Currency Valor;
};
// The statement and its parameters, as the screen lists and logs it.
struct TComando {
    QString Sql;
    QVariantMap Params; // by name, without the colon
};
TComando ListaSql(const TFiltro& f);
QList<TCliente> Lista(TDatabase& db, const TFiltro& f);
struct TTotais {
    rtl::Currency Receber, Recebido;
    rtl::Currency Total() const { return Receber + Recebido; }
};
TComando TotaisSql(const TFiltro& f);
TTotais Totais(TDatabase& db, const TFiltro& f);

// The customer's due day in the screen's month, on the month's last day when it has fewer days.
rtl::TDateTime Vencimento(rtl::TDateTime tela, int diaVenc);

struct TLancamento {
    rtl::Currency Valor;
    QString Descricao;
    rtl::TDateTime Vencimento = 0, Agora = 0;
    bool SomenteSemCobranca = true;
    int Usuario = 0, Departamento = 0;
    std::optional<int> Ecf;
};
extern const char* const kDebitoAutomatico; // "DÉB.AUTOMÁTICO"
// Posts the batch and returns how many rows it wrote; `contaDebito` is asked once for the first
// automatic-debit customer (false: no boleto account, such customers are skipped). A failure
// writes none of the batch. `antesDoCliente` runs before each customer's row (tests force faults).
int Lanca(TDatabase& db, const TLancamento& l, const QList<TCliente>& clientes,
          const std::function<bool()>& contaDebito, const std::function<void(int codCliente)>& antesDoCliente = {});

} // namespace ReceberMultiploRules
