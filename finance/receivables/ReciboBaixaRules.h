#pragma once
// The 40-column settlement receipt and the debt-acceptance note printed after it when the payment
// left a remainder. No widget: the settlement screen hands over the texts its boxes showed when
// the posting began and the block of the settled origin.

#include "finance/receivables/Recibo40Rules.h"

class TDatabase;

namespace ReciboBaixaRules {

// A service line of the order.
struct TServico {
    QString Descricao;
    double Quantidade = 0;
    rtl::Currency VlUnit, Valor;
};

// A settled instalment listed by a settlement of another origin.
struct TLinha {
    rtl::TDateTime DtVenda = 0;
    QString Nf;
    rtl::Currency VlParcela;
    int Parcela = 0;
};

struct TBaixa {
    QString Origem; // "VENDA", "OS" or any other
    rtl::TDateTime Agora = 0;
    QString Cliente; // the customer of the origin
    // "VENDA": the sale; "OS": the order.
    rtl::TDateTime Data = 0; // DT_VENDA / DT_PRONTO
    QString Documento;       // the sale's NF / NR_OS
    QString Defeito, Laudo;  // DEFEITO_INFORMADO, LAUDO_FINAL
    QList<TServico> Servicos;
    QList<TLinha> Linhas; // other origins
    // The boxes as they read when the posting began.
    QString Receber, Dinheiro, Cartao, Cheque, Recebido, TotalTroco;
    QString PaymentMode;                       // "cheque": the card box holds the cheque amount
    rtl::Currency Restante;                    // the settlement's remainder
    rtl::Currency ValorReceber, ValorRecebido; // due and received, for "VLR. RESTANTE"
    QString Usuario, Vendedor;
    QString Endereco, Nr, Bairro; // the company's, for the address line
    QString Logo;                 // the picture file; empty or missing: none
};

// The pictures folder's logo: "corvel.bmp" when present, else "logocupom.bmp" (empty when neither).
QString LogoFile();

// The receipt ("RECIBO").
print::TReceipt SettlementReceipt(const Recibo40Rules::TEmpresa& empresa, const Recibo40Rules::TEstacao& estacao,
                                  const TBaixa& b);
// The note "RESTANTE RECIBO"; only when the settlement leaves a remainder.
bool NeedsAcceptance(const TBaixa& b);
print::TReceipt AcceptanceNote(const Recibo40Rules::TEmpresa& empresa, const Recibo40Rules::TEstacao& estacao,
                               const TBaixa& b);

// The service lines block ("SERVIÇOS EFETUADOS:"), each line led by the margin.
void AddServicos(print::TReceipt& r, const QString& margin, const QList<TServico>& servicos, const QString& separator);

// Reads the block of the settled origin: the sale of the settled row ("VENDA"), its order number
// ("OS"), or every settled row of the settlement (any other origin), and the customer's name.
void LoadOrigin(TDatabase& db, int recCodigo, int rectoCodigo, TBaixa& b);

} // namespace ReciboBaixaRules
