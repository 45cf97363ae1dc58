#pragma once
// The texts of the compact document print and of the stay prints built on it: the document
// label and date line, a line's description, the instalments on one running line (three to a
// line in the stay prints), the observation, and the check-in and check-out of a stay.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace VendaMenorRules {

struct TDocumento {
    QString BoOrcamento, EntradaSaida, Ramo;
    QVariant NrOrcamento, Nf;
    QString DtVenda, ValidadeOrc, NotaDtEntrada; // as the screen's fields show them
};
// "Orçamento Nº 0007", "Condicional Nº ...", "Venda Nº 0101", "Entrada Nº ...".
QString Rotulo(const TDocumento& d);
QString LinhaData(const TDocumento& d);

// The description column: SERVICO, else " - " + the product's text when it has one; the
// barcode in front when the product has one.
QString Descricao(const QString& servico, const QString& textoProduto, const QString& codBarras);

struct TParcela {
    QVariant Vencimento;      // DT_VENCIMENTO
    QString Recebida;         // BO_RECEBIDA
    rtl::Currency Valor{};    // VL_PARCELA
    rtl::Currency Recebido{}; // money, cheque, bank (and card in the stay prints) received
    rtl::Currency Troco{};    // the change of the three
};
// The compact print: every instalment on one running line; the stay prints: "DD/MM/YY" dates,
// three entries to a line.
QString Pagamento(const std::vector<TParcela>& parcelas, bool estadia);

struct TObservacao {
    bool PrintRequest = false;    // the point-of-sale hand-over
    QString PosObs;               // its VENDA_ENTREGAR_OBS
    QString ObsPadrao;            // EMPRESA_OBSPADRAO
    bool CtrlPressionado = false; // the standard note is left out
    bool FixaVenda = false, FixaOrcamento = false;
    QString BoOrcamento;
    QString Observacao;
};
QString Observacao(const TObservacao& o);

struct TEstadia {
    QString Checkin, Checkout;
};
// TrelVenda3F: the earlier of the two dates is the check-in of a closed stay; an open stay ('S')
// checks in on DT_VENDA and prints "-" for the check-out.
TEstadia Estadia(const QString& boOrcamento, const QVariant& notaDtEntrada, const QVariant& dtVenda);
// TrelPersBrastemF: NOTA_DT_ENTRADA (else DT_VENDA), and DT_VENDA when NOTA_DT_ENTRADA is filled.
TEstadia EstadiaCliente(const QVariant& notaDtEntrada, const QVariant& dtVenda);

} // namespace VendaMenorRules
