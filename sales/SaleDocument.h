#pragma once
// A sale as typed values: the VENDA header, its VENDAITEM lines, the payment forms of its fiscal
// note and its instalments, read in one go. Every caller that shows, prints or issues a sale
// (the screens, the receipt, the queue program's NFC-e) reads it through Load, so that they all
// see one sale the same way. Members are the schema's columns in PascalCase (TOTAL_BRUTO is
// TotalBruto, NOTA_TOTALCANCELADO NotaTotalcancelado); money is rtl::Currency, quantities,
// unit prices and costs stay doubles as the columns keep them. A null column reads as 0 or
// empty; where null means something of its own the member is a QVariant.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentTotals.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class TDatabase;

namespace SaleDocument {

struct THeader {
    int NotaFiscal = 0;
    QVariant Nf; // null: the document has no number yet
    int CodCliente = 0, CodTransportadora = 0, CodEmpresa = 0, CodDepartamento = 0, UsuarioCodigo = 0;
    int NrOrcamento = 0, NrParcelas = 0, Modelo = 0;
    QString EntradaSaida, Status, StatusNota, BoOrcamento, Excluido, FormaPagamento, CodCfop;
    QString NotaIdentificacao, NotaCpfcnpj, Chave, NotaChaveNfe, NotaSerie, VendaEstorno, NotaGerarSped;
    QString Frete, NotaObsNfe, Observacao, VendaInfFisco, VendaChaveReferenciada;
    QString VolumeEspecie, VolumeMarca, VolumeNumeracao;
    int VolumeQtde = 0;
    double VolumePesoliquido = 0, VolumePesobruto = 0;
    QDateTime DtVenda, Dt1vencimento;
    double TotItens = 0;
    rtl::Currency TotalBruto{}, DescontoProdutos{}, TotalLiquido{}, NotaTotRestante{}, NotaTotalcancelado{},
        NotaTotRecParcial{};
    rtl::Currency NotaBcIcms{}, NotaVlIcms{}, NotaBcIcmsSubst{}, NotaVlIcmsSubst{}, NotaVlFrete{}, NotaVlSeguro{},
        NotaVlOutrasDesp{}, NotaVlIpi{};
    // For the prints of one sale: the supplier of an entry, the delivery, the vehicle block, the
    // quote's validity, a stay's entry and the financed value.
    int CodFornecedor = 0;
    QVariant NfEntrada, Km; // null when none
    QString VendaEntregar, VendaEntregarPara, VendaEntregarTelefone, VendaEntregarLocal, VendaEntregarObs;
    QString Veiculo, Placa, Chassis, Ano, Cor, Outras, Defeito, Acessorios;
    QDateTime ValidadeOrc, NotaDtEntrada;
    rtl::Currency VendaValorFinan{};
    // What the fiscal notes and their prints read besides.
    QString NotaSitDocumento, VeicPlaca, VeicUf, VeicAntt;
    QVariant NfEmissor; // null: no note number drawn
    int Modelo2 = 0;    // the model of the sale's second note
    // What the point of sale's receipt reads besides.
    int NotaMesa = 0;
    rtl::Currency NotaVlaprazo{};
    QString NotaTrocoCredito;
    // What the queue program's receipt reads besides: the table as stored (null: none; 0 is a
    // table), the service fee, a repaired phone's block, the essence mark, the panel's number
    // and the delivery's district.
    QVariant NotaMesaStored;
    rtl::Currency TotalJuros{};
    QString CelularComplementares, CelularDefeito, CelularModelo, CelularCor, CelularFabricante, CelularImei,
        CelularAcessorios;
    QString ComEssencia, SenhaPainel, BairroNome;
    int BairroCodigo = 0;
    bool Return() const { return Status == QStringLiteral("DEVOLUÇÃO"); }
};

struct TLine {
    int CodVendaitem = 0, CodProduto = 0;
    QString Codigo, Servico, Unidade, ProdTipoitem, Tipovendaitem, Restrito, Infadicional, CodCfop, Cst,
        VendaitemImprimiu, VendaitemMotivocanc;
    double Qtde = 0, PcIcms = 0, PcIpi = 0;
    QVariant QtdeBaixar, Qtdecancelada, DepestoqueCodigo, VendaitemQtTransmitida; // null when none
    double VlUnit = 0;  // ten decimals, as the column keeps it
    double VlCusto = 0; // seven decimals
    rtl::Currency VlBruto{}, Desconto{}, VlVendido{}, VlFrete{}, VlSeguro{}, VlOutrasDesp{};
    rtl::Currency BcIcms{}, VlIcms{}, BcIcmsSt{}, VlIcmsSubst{}, VlIpi{};
    QDateTime Inicio;
    // For the prints of one sale: the service order of a skip's line and its letter, the end of
    // a line's period and a parking line's spot.
    QVariant VendaitemOs, NrVaga; // null when none
    QString VendaitemLetra;
    QDateTime Fim;
    // What the fiscal notes and the receipts read besides (with the print's VendaitemOs, VendaitemLetra and Fim).
    QString VendaitemTamanho;
    int OrigemCst = 0, CodFuncionario = 0;
    double QtFiscal = 0;
    rtl::Currency VendaitemBrutoTransmitido{}, VendaitemDescTransmitido{};
    // What the point of sale's receipt reads besides: a pizza's size, crust and flavours.
    QString PizzaTamanho, PizzaBorda, PizzaSaborborda, PizzaPromocional, PizzaObs;
    QStringList PizzaSabores; // PIZZA_SABOR1 to PIZZA_SABOR5, empty ones included
    // What the queue program's receipt reads besides: a laundry line's measures (null when none)
    // and its material and colour.
    QVariant Altura, Largura;
    int MaterialCodigo = 0, CorCodigo = 0;
    bool Cancelled() const
    {
        return Qtdecancelada.isValid() && !Qtdecancelada.isNull() && Qtdecancelada.toDouble() > 0;
    }
};

// A payment form of the sale's fiscal note (CAD_FORMAPGTONFE).
struct TPayment {
    int FormapgtonfeCodigo = 0;
    QString FormapgtonfeForma, FormapgtonfeCnpjcartao, FormapgtonfeBandeira, FormapgtonfeDocumentocarto;
    rtl::Currency FormapgtonfeValor{};
    QDateTime FormapgtonfeVencimento;
};

// An instalment of the sale (a RECEBER row that is not hidden), with what was paid on it.
struct TInstalment {
    int RecCodigo = 0, Parcela = 0, CodCliente = 0;
    QString Status, BoRecebida, RecAutorizacaoCartao, Descricao, Nf;
    QDateTime DtVencimento, DtPgto, DtVenda;
    rtl::Currency Valor{}, VlParcela{}, VlReceber{}, VlJuros{}, VlDesconto{};
    rtl::Currency VlRecDinheiro{}, VlTrocoDinheiro{}, VlRecCheque{}, VlRecBanco{}, VlCartaoCredito{}, VlRecCredcli{},
        VlRecDeposito{}, VlRecBoleto{};
    // For the prints of one sale: the change given back in cheques and by the bank.
    rtl::Currency VlTrocoCheque{}, VlTrocoBanco{};
    // What the point of sale's receipt reads besides.
    QString ReceberAprazo;
    int ReceberNrparcelas = 0;
    rtl::Currency VlTrocoCredito{};
    // What the queue program's receipt reads besides: the credit voucher taken and given back, a
    // device and barter taken, the other means, the card's instalments and the rest left.
    rtl::Currency VlRecContravale{}, VlTrocoContravale{}, VlRecAparelho{}, VlRecPermuta{}, VlRecOutros{}, VlRestante{};
    double ParcelasCartao = 0;
    bool Paid() const { return BoRecebida == QLatin1String("S"); }
};

// The net parts of a stored header, with `bruto` as the gross (the header's own or the lines' sum).
TNetParts NetParts(const THeader& h, rtl::Currency bruto);

// The sale's totals as the rule of the header totals (sales/SaleDocumentTotals) makes them of its
// lines, each line's values as stored: a cancelled line leaves the gross, the items and the
// discount and counts, negated, in the cancelled total, as the line routines keep the header.
struct TTotals {
    rtl::Currency TotalBruto{}, DescontoProdutos{}, TotalLiquido{}, NotaTotalcancelado{};
    double TotItens = 0;
    int Lines = 0; // lines not cancelled
    bool operator==(const TTotals&) const = default;
};

// What a kind of business adds to a sale, read by the part its folder registered
// (sales/SaleDocumentParts): each kind derives its own typed part.
struct TKindPart {
    virtual ~TKindPart() = default;
    // A stored proposal of this kind saved as a sale (a stay checked out) takes its number from
    // the sale numbers' generator, as a new sale does.
    virtual bool NumberedWhenSold() const { return false; }
};

struct TSaleDocument {
    THeader Header;
    QList<TLine> Lines; // in COD_VENDAITEM order, cancelled ones included
    QList<TPayment> Payments;
    QList<TInstalment> Instalments; // unpaid first, then by key and number
    // A quote's payment plan, kept hidden (STATUS 'OCULTA') until the quote turns into a sale;
    // by key and number. Empty for a sale, unless its hidden rows were asked for (TLoadOptions).
    QList<TInstalment> QuotePlan;
    int ClientesPrecoproduto = 0; // the customer's CLIENTES.PRECOPRODUTO: 1 or more, a price list of their own
    // The lines as the rule counts them, and the rule over them with the header's own figures.
    std::vector<TRuleLine> RuleLines() const;
    THeaderTotals HeaderTotals(const THeaderOnly& headerOnly = {}) const;
    TTotals Totals(const THeaderOnly& headerOnly = {}) const;
    // The header's running totals as stored, to compare with Totals().
    TTotals StoredTotals() const;
    // The instalments' values, each rounded to the cent first.
    rtl::Currency InstalmentsTotal() const;
    const TLine* Line(int codVendaitem) const;
    // The instalments not received yet (BO_RECEBIDA 'N'), a quote's hidden plan among them.
    int OpenInstalments() const;
    // The kinds' parts of the sale; Kind<T>() the one of that type, null when the sale has none.
    std::vector<std::shared_ptr<const TKindPart>> Kinds;
    template <class T> const T* Kind() const
    {
        for (const auto& k : Kinds)
            if (const T* t = dynamic_cast<const T*>(k.get())) return t;
        return nullptr;
    }
};

// What a reader asks of Load beyond what the screens and prints read.
struct TLoadOptions {
    // A sale's hidden rows in QuotePlan as well, as a quote's always are: with Instalments, every
    // RECEBER row of the sale.
    bool HiddenRowsOfASale = false;
};
// The sale with its lines, payments and instalments; none when VENDA has no such row.
std::optional<TSaleDocument> Load(TDatabase& db, int sale, const TLoadOptions& options = {});

} // namespace SaleDocument
