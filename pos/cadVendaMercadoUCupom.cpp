// The point-of-sale screen: the customer receipt, the order tickets per printer group, the vouchers
// and the A4 print of a station without a receipt printer.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/MP2032.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadMensagemPedidoU.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

#include <QThread>

using namespace cadVendaMercadoCupom;

namespace {

const QString kVoucherLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\Corvel.bmp");

QString ColumnText(TDataSet* d, const char* column)
{
    TField* f = d->FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsString() : QString();
}
double ColumnNumber(TDataSet* d, const char* column)
{
    TField* f = d->FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

TReceiptRow ReadRow(TDataSet& q)
{
    TReceiptRow r;
    r.TipoCliente = ColumnText(&q, "TIPO_CLIENTE");
    r.CpfCnpj = ColumnText(&q, "CPF_CNPJ");
    r.RgIe = ColumnText(&q, "RG_IE");
    r.NomeRazao = ColumnText(&q, "NOME_RAZAO");
    r.Convenio = ColumnText(&q, "CONVENIO");
    r.CliCredito = rtl::Currency(ColumnNumber(&q, "CLI_CREDITO"));
    r.Pedido = int(ColumnNumber(&q, "VENDAMERCADO_CODIGO"));
    r.TotalBruto = rtl::Currency(ColumnNumber(&q, "VENDAMERCADO_TOTALBRUTO"));
    r.TotalLiquido = rtl::Currency(ColumnNumber(&q, "VENDAMERCADO_TOTALLIQUIDO"));
    r.VlDesconto = rtl::Currency(ColumnNumber(&q, "VENDAMERCADO_VLDESCONTO"));
    r.NotaVlAprazo = rtl::Currency(ColumnNumber(&q, "NOTA_VLAPRAZO"));
    r.NotaTotRecParcial = rtl::Currency(ColumnNumber(&q, "NOTA_TOT_REC_PARCIAL"));
    r.NotaTrocoCredito = ColumnText(&q, "NOTA_TROCO_CREDITO");
    r.NotaMesa = int(ColumnNumber(&q, "NOTA_MESA"));
    r.TrocoBanco = rtl::Currency(ColumnNumber(&q, "VL_TROCO_BANCO"));
    r.TrocoCheque = rtl::Currency(ColumnNumber(&q, "VL_TROCO_CHEQUE"));
    r.TrocoDinheiro = rtl::Currency(ColumnNumber(&q, "VL_TROCO_DINHEIRO"));
    r.RecBanco = rtl::Currency(ColumnNumber(&q, "VL_REC_BANCO"));
    r.CartaoCredito = rtl::Currency(ColumnNumber(&q, "VL_CARTAO_CREDITO"));
    r.RecCheque = rtl::Currency(ColumnNumber(&q, "VL_REC_CHEQUE"));
    r.ReceberAprazo = ColumnText(&q, "RECEBER_APRAZO");
    r.RecCredCli = rtl::Currency(ColumnNumber(&q, "VL_REC_CREDCLI"));
    r.RecDinheiro = rtl::Currency(ColumnNumber(&q, "VL_REC_DINHEIRO"));
    r.TrocoCredito = rtl::Currency(ColumnNumber(&q, "VL_TROCO_CREDITO"));
    r.VlJuros = rtl::Currency(ColumnNumber(&q, "VL_JUROS"));
    r.NrParcelas = int(ColumnNumber(&q, "RECEBER_NRPARCELAS"));
    r.CodVendaItem = int(ColumnNumber(&q, "COD_VENDAITEM"));
    r.CodProduto = int(ColumnNumber(&q, "COD_PRODUTO"));
    r.NomeProduto = ColumnText(&q, "NOME_PRODUTO");
    r.Unidade = ColumnText(&q, "UNIDADE");
    r.Medida = ColumnNumber(&q, "MEDIDA");
    r.Qtde = ColumnNumber(&q, "MERCADOITEM_QTDE");
    r.VlUnit = ColumnNumber(&q, "MERCADOITEM_VLUNIT");
    r.VlTotal = rtl::Currency(ColumnNumber(&q, "MERCADOITEM_VLTOTAL"));
    if (TField* f = q.FindField(QStringLiteral("INICIO")); f && !f->IsNull())
        r.Inicio = rtl::DateTimeToQDateTime(f->AsDateTime());
    return r;
}

void ApplyReceiptStatement(TQuery& q, const cadVendaMercadoRules::TSqlText& text)
{
    q.SQL.Clear();
    for (const QString& l : text.Lines) q.SQL.Add(l);
    for (const auto& p : text.Params) q.ParamByName(p.first).SetValue(p.second);
}

} // namespace

void TcadVendaMercadoF::CreateReceiptComponents()
{
    RichEdit2 = new TRichEdit(this);
    RichEdit2->SetName(QStringLiteral("RichEdit2"));
    RichEdit2->SetVisible(false);
    RichEdit3 = new TRichEdit(this);
    RichEdit3->SetName(QStringLiteral("RichEdit3"));
    RichEdit3->SetVisible(false);
    Panel22 = new TPanel(this);
    Panel22->SetName(QStringLiteral("Panel22"));
    Panel22->SetBounds(620, 596, 404, 32);
    Panel22->SetVisible(false);
    Label35 = new TLabel(Panel22);
    Label35->SetName(QStringLiteral("Label35"));
    Label35->SetBounds(4, 4, 396, 24);
    Label35->Font().SetSize(14);
    Label35->SetVisible(false);
    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(780, 650, 36, 36);
    Image1->SetVisible(false);
    Image1->OnClick = [this](TObject* s) { Image1Click(s); };

    // The left panel's picture buttons. Those standing for keyboard commands stay disabled until
    // the commands exist; the kiosk button waits for the kiosk's registration and the item
    // cancellation button for its form.
    int index = 0;
    auto button = [&](const char* name) {
        auto* b =
            vcl::Make<TSpeedButton>(this, QLatin1String(name), {8 + (index % 6) * 56, 340 + (index / 6) * 48, 52, 44});
        ++index;
        return b;
    };
    const std::pair<TSpeedButton**, const char*> disabled[] = {
        {&FlatButton4, "FlatButton4"},   {&FlatButton5, "FlatButton5"},
        {&FlatButton6, "FlatButton6"},   {&FlatButton7, "FlatButton7"},
        {&FlatButton10, "FlatButton10"}, {&FlatButton17, "FlatButton17"},
        {&FlatButton23, "FlatButton23"}, {&FlatButton8, "FlatButton8"},
        {&FlatButton3, "FlatButton3"},   {&FlatButton2Digital, "FlatButton2Digital"},
    };
    for (const auto& [b, name] : disabled) {
        *b = button(name);
        (*b)->SetEnabled(false);
    }
    FlatButton3->SetCaption(QStringLiteral("7"));
    FlatButton8->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadBuscaPrecoF")));
    FlatButton8->OnClick = [this](TObject*) {
        if (!principalF) return;
        TDialogMark mark(*this);
        PrincipalScreens::Open(QStringLiteral("TcadBuscaPrecoF"), *principalF);
    };
    FlatButton9 = button("FlatButton9");
    FlatButton9->OnClick = [this](TObject* s) { FlatButton9Click(s); };

    OpenSaleScreen = [] {
        const SalesScreens::TSaleScreenFromPos fromPos(true);
        if (principalF) PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    };
    PrintReceipt = [](const print::TReceipt& r, const QString& title, const QString& printer) {
        return print::PrintReceipt(r, title, printer);
    };
    // The A4 prints of the sale screen read the current sale while the screen lives.
    SalesScreens::PosSaleKey() = [this] { return LookupSaleNumber > 0 ? LookupSaleNumber : CurrentSale(); };
    SalesScreens::PosSale() = [this] {
        SalesScreens::TPosSale p;
        p.LookupSaleNumber = LookupSaleNumber;
        p.Key = LookupSaleNumber > 0 ? LookupSaleNumber : CurrentSale();
        if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty()) {
            p.Identification = ColumnText(tbVendaMercado, "NOTA_IDENTIFICACAO");
            p.Table = int(ColumnNumber(tbVendaMercado, "NOTA_MESA"));
            p.Delivery = ColumnText(tbVendaMercado, "VENDA_ENTREGAR");
            p.DeliveryPayment = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_PARA");
            p.DeliveryPhone = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_TELEFONE");
            p.DeliveryPlace = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_LOCAL");
            p.DeliveryNote = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_OBS");
        }
        if (tbItens->Active() && !tbItens->IsEmpty()) p.Seller = int(ColumnNumber(tbItens, "COD_FUNCIONARIO"));
        if (BancoDefault && p.Key > 0)
            p.ReceivableAddress =
                BancoDefault
                    ->QueryValue(QStringLiteral("select first 1 RECEBER_END_ENTREGA from RECEBER where NOTA_FISCAL=? "
                                                "order by PARCELA desc"),
                                 {p.Key})
                    .toString();
        return p;
    };
}

void TcadVendaMercadoF::PrintA4()
{
    // The sale screen prints the sale in A4.
    LookupSaleNumber = CurrentSale();
    if (principalF) principalF->ImprimirVenda = true;
    struct TClear {
        ~TClear()
        {
            if (principalF) principalF->ImprimirVenda = false;
        }
    } clear;
    TDialogMark mark(*this);
    if (OpenSaleScreen) OpenSaleScreen();
}

void TcadVendaMercadoF::CupomNaoFiscal()
{
    const QString printer = Station(QStringLiteral("ECF_IMPRESSORA_NFCE"));
    if (print::NoReceiptPrinter(printer)) {
        PrintA4();
        return;
    }
    const int sale = (TicketMode || LookupSaleNumber < 1) ? CurrentSale() : LookupSaleNumber;
    const bool fichaComanda = Empresa(QStringLiteral("EMPRESA_FICHACOMANDA")) == QLatin1String("S");
    if (fichaComanda && !ReprintRunning) {
        PrintVouchers(sale);
        return;
    }
    const bool groupTickets = Empresa(QStringLiteral("EMPRESA_IMPRIME_GRUPO")) == QLatin1String("S");
    const bool byGroup = TicketMode && groupTickets;
    QStringList groups;
    if (byGroup) {
        TQuery g(BancoDefault);
        g.SQL.Add(QStringLiteral("select distinct grupo.grupo_impressora from vendaitem"));
        g.SQL.Add(QStringLiteral("join produtos on (produtos.cod_produto=vendaitem.cod_produto)"));
        g.SQL.Add(QStringLiteral("join grupo on (grupo.codigo_grupo=produtos.codigo_grupo)"));
        g.SQL.Add(QStringLiteral("where vendaitem.nota_fiscal=:pNF and vendaitem.vendaitem_imprimiu is null"));
        g.SQL.Add(QStringLiteral("and vendaitem.qtdecancelada is null and grupo.grupo_impressora is not null"));
        g.SQL.Add(QStringLiteral("and grupo.grupo_impressora<>'' and upper(grupo.grupo_impressora)<>'NENHUMA'"));
        g.ParamByName(QStringLiteral("pNF")).SetValue(sale);
        g.Open();
        for (; !g.Eof(); g.Next()) groups << g.Fields(0)->AsString();
    }
    int passes = byGroup ? int(groups.size()) : 1;
    if (passes == 0 && fichaComanda) passes = 1;

    for (int pass = 0; pass < passes; ++pass) {
        const QString group = pass < groups.size() ? groups[pass] : QString();
        if (tbVendaMercado->Active() && tbVendaMercado->State() == dsEdit) {
            CancelPendingLine();
            tbVendaMercado->Post();
            tbVendaMercado->Edit();
        }
        // The lines this pass prints, marked once its job is delivered.
        QList<int> keys;
        if (TicketMode) {
            TQuery k(BancoDefault);
            k.SQL.Add(QStringLiteral("select vendaitem.cod_vendaitem from vendaitem"));
            k.SQL.Add(QStringLiteral("join produtos on (produtos.cod_produto=vendaitem.cod_produto)"));
            k.SQL.Add(QStringLiteral("join grupo on (grupo.codigo_grupo=produtos.codigo_grupo)"));
            k.SQL.Add(QStringLiteral("where vendaitem.nota_fiscal=:pNF and vendaitem.vendaitem_imprimiu is null"));
            k.SQL.Add(QStringLiteral("and vendaitem.qtdecancelada is null"));
            if (byGroup) k.SQL.Add(QStringLiteral("and grupo.grupo_impressora=:pGrupo"));
            k.ParamByName(QStringLiteral("pNF")).SetValue(sale);
            if (byGroup) k.ParamByName(QStringLiteral("pGrupo")).SetValue(group);
            k.Open();
            for (; !k.Eof(); k.Next()) keys << k.Fields(0)->AsInteger();
        }
        TReceiptQuery rq;
        rq.Reprint = ReprintRunning;
        rq.Grouped = Empresa(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("N");
        rq.OnlyUnprinted = TicketMode;
        rq.ByGroup = byGroup;
        TQuery q(BancoDefault);
        ApplyReceiptStatement(q, ReceiptSql(rq, sale, group));
        q.Open();
        TReceiptInput in;
        for (; !q.Eof(); q.Next()) {
            TReceiptRow row = ReadRow(q);
            const QString name = row.NomeProduto.trimmed().toUpper();
            if (TicketMode && (name == QLatin1String("PIZZA") || name == QLatin1String("PIZZA ENTREGA"))) {
                TQuery p(BancoDefault);
                p.SQL.Add(QStringLiteral(
                    "select PIZZA_TAMANHO,PIZZA_BORDA,PIZZA_SABORBORDA,PIZZA_SABOR1,PIZZA_SABOR2,PIZZA_SABOR3,"
                    "PIZZA_SABOR4,PIZZA_SABOR5,PIZZA_PROMOCIONAL,PIZZA_OBS from vendaitem"));
                p.SQL.Add(
                    QStringLiteral("where vendaitem.nota_fiscal=:pNOTAFISCAL and vendaitem.cod_vendaitem=:pItem"));
                p.ParamByName(QStringLiteral("pNOTAFISCAL")).SetValue(sale);
                p.ParamByName(QStringLiteral("pItem")).SetValue(row.CodVendaItem);
                p.Open();
                if (!p.IsEmpty()) {
                    row.PizzaTamanho = ColumnText(&p, "PIZZA_TAMANHO");
                    row.PizzaBorda = ColumnText(&p, "PIZZA_BORDA");
                    row.PizzaSaborBorda = ColumnText(&p, "PIZZA_SABORBORDA");
                    for (const char* c :
                         {"PIZZA_SABOR1", "PIZZA_SABOR2", "PIZZA_SABOR3", "PIZZA_SABOR4", "PIZZA_SABOR5"})
                        row.PizzaSabores << ColumnText(&p, c);
                    row.PizzaPromocional = ColumnText(&p, "PIZZA_PROMOCIONAL");
                    row.PizzaObs = ColumnText(&p, "PIZZA_OBS");
                }
            }
            in.Rows << row;
        }
        if (!TicketMode) {
            TQuery p(BancoDefault);
            p.SQL.Add(QStringLiteral("select PARCELA,DT_VENCIMENTO,VL_PARCELA from RECEBER where NOTA_FISCAL=:pNF "
                                     "and RECEBER_APRAZO is null order by PARCELA"));
            p.ParamByName(QStringLiteral("pNF")).SetValue(sale);
            p.Open();
            for (; !p.Eof(); p.Next())
                in.Instalments << TInstalment{p.Fields(0)->AsInteger(), rtl::DateTimeToQDate(p.Fields(1)->AsDateTime()),
                                              p.Fields(2)->AsCurrency()};
        }
        in.Ticket = TicketMode;
        in.Reprint = ReprintRunning;
        in.Detailed = Empresa(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("S");
        in.GroupTickets = groupTickets;
        in.Group = group;
        in.MarginLeft = Station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
        ReceiptMargin = QString(std::max(0, in.MarginLeft) + 1, u' ');
        in.Message = Station(QStringLiteral("ECF_MSGCUPOM"));
        in.SkipLines = Station(QStringLiteral("ECF_LINHAS_SALTAR")).toInt();
        in.ServiceCharge = Station(QStringLiteral("ECF_COMISSAO")) == QLatin1String("S");
        in.ServicePercent = Station(QStringLiteral("ECF_TAXA")).replace(u',', u'.').toDouble();
        in.Fantasia = Empresa(QStringLiteral("FANTASIA"));
        in.Telefone = Empresa(QStringLiteral("TELEFONE"));
        in.Cnpj = Empresa(QStringLiteral("CNPJ"));
        in.TableWord = TableWord(TableKind);
        if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty()) {
            in.ScreenTable = int(ColumnNumber(tbVendaMercado, "NOTA_MESA"));
            in.ScreenTotal = rtl::Currency(ColumnNumber(tbVendaMercado, "TOTAL_LIQUIDO"));
            in.WalkIn = ColumnText(tbVendaMercado, "COD_CLIENTE") == Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR"));
            in.Identification = ColumnText(tbVendaMercado, "NOTA_IDENTIFICACAO");
            const QString delivery = ColumnText(tbVendaMercado, "VENDA_ENTREGAR");
            in.Delivery = delivery == QLatin1String("S") || delivery == QLatin1String("I");
            in.DeliveryPhone = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_TELEFONE");
            in.DeliveryPlace = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_LOCAL");
            in.DeliveryPayment = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_PARA");
            in.DeliveryNote = ColumnText(tbVendaMercado, "VENDA_ENTREGAR_OBS");
        }
        RichEdit3->Clear();
        if (TicketMode && Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) != QLatin1String("S")) {
            TDialogMark mark(*this);
            TcadMensagemPedidoF note(this);
            note.Label1->SetCaption(group);
            note.RichEdit1->SetText(in.Identification);
            note.Observation = RichEdit3;
            note.Margin = ReceiptMargin;
            note.ShowModal();
        }
        in.OrderNote = RichEdit3->Text();
        in.User = dadosF ? dadosF->UserLogin : QString();
        in.Now = QDateTime::currentDateTime();
        const print::TReceipt receipt = Compose(in);
        RichEdit2->Clear();
        RichEdit2->SetText(receipt.Text());
        const QString error = PrintReceipt ? PrintReceipt(receipt, QStringLiteral("CONTA"), printer) : QString();
        if (!error.isEmpty()) {
            MessageDlg(QStringLiteral("Não foi possível imprimir: ") + error, mtError, {mbOK});
            return;
        }
        // Only the lines of the delivered job.
        for (int key : keys) SaleLines::MarkPrinted(*BancoDefault, sale, key);
        if (TicketMode) VerificaNaoImpresso();
    }
}

void TcadVendaMercadoF::PrintVouchers(int sale)
{
    TReceiptQuery rq;
    rq.Voucher = true;
    rq.OnlyUnprinted = TicketMode;
    rq.Grouped = Empresa(QStringLiteral("EMPRESA_F7DETALHADO")) == QLatin1String("N");
    TQuery q(BancoDefault);
    ApplyReceiptStatement(q, ReceiptSql(rq, sale));
    q.Open();
    devices::TMp2032& lib = devices::MP2032();
    const int model = VoucherModel(Station(QStringLiteral("ECF_IMPRESSORA")));
    const QString user = dadosF ? dadosF->UserLogin : QString();
    for (; !q.Eof(); q.Next()) {
        const TReceiptRow row = ReadRow(q);
        for (int n = VoucherCount(row.Qtde); n > 0; --n) {
            RichEdit2->Clear();
            if (model >= 0) lib.ConfiguraModeloImpressora(model);
            bool ok = lib.IniciaPorta(QStringLiteral("USB")) == 1;
            ok = ok && lib.ImprimeBitmap(kVoucherLogo, 0) == 1;
            const QString text = VoucherText(row.NomeProduto, user, row.NotaMesa, QDateTime::currentDateTime());
            RichEdit2->SetText(text);
            ok = ok && lib.BematechTX(text) == 1;
            ok = ok && lib.ConfiguraCodigoBarras(50, 1, 2, 0, 20) == 1;
            ok = ok && lib.ImprimeCodigoBarrasCODABAR(QString::number(row.CodProduto)) == 1;
            RichEdit2->Clear();
            ok = ok && lib.BematechTX(QStringLiteral(" \r\n \r\n \r\n.\r\n")) == 1;
            ok = ok && lib.AcionaGuilhotina(0) == 1;
            lib.HabilitaEsperaImpressao(1);
            const QString error = lib.LastError();
            lib.FechaPorta();
            if (!ok) {
                MessageDlg(QStringLiteral("Não foi possível imprimir a ficha: ") + error, mtError, {mbOK});
                VerificaNaoImpresso();
                return;
            }
            QThread::msleep(150);
        }
        // A line is marked once all its vouchers were delivered.
        SaleLines::MarkPrinted(*BancoDefault, sale, row.CodVendaItem);
    }
    VerificaNaoImpresso();
}
