// The point-of-sale screen's line posting: the guards, a new line's lookup (catalog/ProductByCode,
// as every caller of a sale line), weighing, price and confirmation, and then the commission,
// promotions, kit, stock check, builders, restricted products, tokens, tax fields and depot. The
// rules are cadVendaMercadoRulesLinha's; the line is stored afterwards by the line routine
// (PostLine: SaleLines::Prepare and Commit), in one transaction.

#include "catalog/ProductByCode.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/devices/Scale.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadTelaVermelhaU.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QDate>
#include <QFile>

namespace VML = cadVendaMercadoLinha;

namespace posta {

// The product of a line by the key the lookup found, with what its rules ask of other tables:
// its first price table, its ordinary promotion of the day (with no department restriction), its
// NCM's substitution mark (for a product with an NCM), its link to the station's depot (for a
// station with one) and whether it has a photo. One statement, prepared once per connection.
const QString kProductColumns = QStringLiteral(
    "select first 1 p.COD_PRODUTO, p.CODIGO, p.VALOR_FIXO, "
    "case when coalesce(p.COD_VASILHAME,0)>0 then v.CUSTO*coalesce(p.PROD_QTREFERENCIADA,0) else p.CUSTO end, "
    "p.PC_LUCRO, p.VL_VENDA, p.RESTRITO, p.PROD_SOMENTEACOMPANHANTE, p.GERA_LMC, p.COD_VASILHAME, "
    "p.PROD_VLVENDA_ATACADO, p.PROD_QT_ATACADO, p.PROD_FICHAS, p.UNIDADE, p.NOME_PRODUTO, p.QT_UND, p.INFADICIONAL, "
    "case when coalesce(p.COD_VASILHAME,0)>0 then v.QT_ESTOQUE/nullif(p.PROD_QTREFERENCIADA,0) "
    "when coalesce(p.QT_UND,0)>0 then p.QT_ESTOQUE/p.QT_UND else p.QT_ESTOQUE end, "
    "p.COD_BARRAS, p.COD_BARRAS_CAIXA, p.COD_DEPARTAMENTO, p.PROD_TIPOITEM, p.PROD_IMPRIMEFICHA, "
    "p.PROD_QTREFERENCIADA, "
    "p.PROD_PCCOMISSAO, g.GRUPO_PRODUTO, "
    "(select first 1 c.PRECO_CODIGO from CAD_PRECO c where c.COD_PRODUTO=p.COD_PRODUTO), "
    "(select first 1 pr.PROMOCAO_CODIGO from CAD_PROMOCAO pr where pr.COD_PRODUTO=p.COD_PRODUTO and "
    "pr.PROMOCAO_INICIO<=? "
    "and pr.PROMOCAO_FIM>=? and pr.PROMOCAO_CAIXA is null and pr.PRECO_CODIGO is null and not exists (select 1 from "
    "CAD_DEPPROMOCAO d "
    "where d.PROMOCAO_CODIGO=pr.PROMOCAO_CODIGO and coalesce(d.COD_DEPARTAMENTO,0)<>0)), "
    "case when p.NCM is not null then (select first 1 n.NCM_SBST from CAD_NCM n where n.NCM_CODIGO=p.NCM) end, "
    "p.COD_CFOP_DENTRO, p.CST_DENTRO, "
    "case when cast(? as integer)>0 then (select first 1 dp.DEPESTOQUE_CODIGO from CAD_DEPESTOQUEPROD dp "
    "where dp.COD_PRODUTO=p.COD_PRODUTO and dp.DEPESTOQUE_CODIGO=?) end, "
    "(select first 1 1 from FOTOSPRODUTO f where f.COD_PRODUTO=p.COD_PRODUTO and f.SEQ_PRODUTO=1) "
    "from PRODUTOS p left join PRODUTOS v on v.COD_PRODUTO=p.COD_VASILHAME left join GRUPO g on "
    "g.CODIGO_GRUPO=p.COD_GRUPO "
    "where p.STATUS='ATIVO' and ");
const QString kByKey = QStringLiteral("p.COD_PRODUTO=?");

struct TLineProduct {
    int Key = 0;
    QString Codigo, ValorFixo, Restrito, SomenteAcompanhante, GeraLmc, Unidade, Nome, InfAdicional, Barras, BarrasCaixa;
    QString TipoItem, ImprimeFicha, NcmSbst, CfopDentro, CstDentro;
    double Custo = 0, PcLucro = 0, VlVenda = 0, VlAtacado = 0, QtAtacado = 0, Fichas = 0, QtUnd = 0, Estoque = 0;
    double QtReferenciada = 0, PcComissao = 0;
    int Vasilhame = 0, Grupo = 0, PriceTable = 0, Promotion = 0;
    QVariant Departamento, Depot;
    bool Photo = false;
};

const QString kProductByKey = kProductColumns + kByKey;

bool ReadProductWhere(TDatabase& db, const QString& sql, const QVariantList& values, const QDate& today, int depot,
                      TLineProduct& p)
{
    QVariantList params{today, today, depot, depot};
    params << values;
    const QVariantList r = data::CachedRow(db, sql, params);
    if (r.isEmpty()) return false;
    auto s = [&r](int i) { return r[i].toString(); };
    auto d = [&r](int i) { return r[i].toDouble(); };
    p.Key = r[0].toInt();
    p.Codigo = s(1);
    p.ValorFixo = s(2);
    p.Custo = d(3);
    p.PcLucro = d(4);
    p.VlVenda = d(5);
    p.Restrito = s(6);
    p.SomenteAcompanhante = s(7);
    p.GeraLmc = s(8);
    p.Vasilhame = r[9].toInt();
    p.VlAtacado = d(10);
    p.QtAtacado = d(11);
    p.Fichas = d(12);
    p.Unidade = s(13);
    p.Nome = s(14);
    p.QtUnd = d(15);
    p.InfAdicional = s(16);
    p.Estoque = d(17);
    p.Barras = s(18);
    p.BarrasCaixa = s(19);
    p.Departamento = r[20];
    p.TipoItem = s(21);
    p.ImprimeFicha = s(22);
    p.QtReferenciada = d(23);
    p.PcComissao = d(24);
    p.Grupo = r[25].toInt();
    p.PriceTable = r[26].toInt();
    p.Promotion = r[27].toInt();
    p.NcmSbst = s(28);
    p.CfopDentro = s(29);
    p.CstDentro = s(30);
    p.Depot = r[31];
    p.Photo = !r[32].isNull();
    return true;
}

bool ReadProduct(TDatabase& db, int key, const QDate& today, int depot, TLineProduct& p)
{
    return ReadProductWhere(db, kProductByKey, {key}, today, depot, p);
}

QString LineText(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsString(); }
double LineNumber(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsFloat(); }

} // namespace posta

void TcadVendaMercadoF::tbItensBeforePost(TDataSet* d)
{
    // Changes of a stored line (a cancellation) are the cancel command's; only new lines are
    // checked and priced here.
    if (d->State() != dsInsert) return;
    using namespace posta;
    const bool insideSplit = InsidePromotion;
    // The code and quantity the line is rung up with (typed, or passed by the screen itself).
    const TLineEntry entry = LineEntry();
    // A refusal: the status panel, the message (shown once the line's store has ended), the
    // focus, and a silent abort.
    auto refuse = [this](const VML::TRefusal& r) {
        const bool red = r.Red || !r.Caption.isEmpty();
        Panel6->SetColor(red ? clRed : clWhite);
        Panel6->Font().SetColor(red ? clWhite : clBlack);
        if (!r.Caption.isEmpty()) Panel6->SetCaption(r.Caption);
        Panel6->Invalidate();
        if (r.ClearCode) {
            const auto change = suiEdit1->OnChange;
            suiEdit1->OnChange = nullptr;
            suiEdit1->Clear();
            suiEdit1->OnChange = change;
        }
        switch (r.Focus) {
        case VML::TFocusTarget::Table:
            if (suiDBEdit1->Visible() && suiDBEdit1->isEnabled()) suiDBEdit1->SetFocus();
            break;
        case VML::TFocusTarget::Identification:
            if (suiDBEdit3->Visible() && suiDBEdit3->isEnabled()) suiDBEdit3->SetFocus();
            break;
        case VML::TFocusTarget::Seller:
            if (suiEdit2->Visible() && suiEdit2->isEnabled()) suiEdit2->SetFocus();
            break;
        case VML::TFocusTarget::Quantity:
            if (suiDBEdit2->Visible() && suiDBEdit2->isEnabled()) suiDBEdit2->SetFocus();
            break;
        case VML::TFocusTarget::None: break;
        }
        if (!r.Message.isEmpty()) {
            if (lineStoreOpen_) pendingRefusal_ = r.Message;
            else {
                TDialogMark mark(*this);
                MessageDlg(r.Message, mtWarning, {mbOK});
            }
        }
        throw rtl::EAbort();
    };
    auto caption = [](const QString& text, bool clearCode = true) {
        VML::TRefusal r;
        r.Refused = true;
        r.Caption = text;
        r.ClearCode = clearCode;
        return r;
    };
    auto message = [](const QString& text, bool red = false) {
        VML::TRefusal r;
        r.Refused = true;
        r.Message = text;
        r.Red = red;
        return r;
    };

    // ---- Guards (every post) ----
    HasDrink = false;
    VML::TGuardInput g;
    g.EntryRequired = ComEntrada;
    g.DeliveryIndex = DBRadioGroup1->ItemIndex();
    g.ListEmpty = RichEdit1->LineCount() == 0;
    g.WithdrawalPanel = Panel36->Visible() && Panel36->Caption() == QStringLiteral("SOLICITAR RETIRADA DO CAIXA");
    g.OnlyTables = Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S");
    g.TableText = suiDBEdit1->Text();
    g.TableVisible = suiDBEdit1->Visible();
    g.ComandaVisible = suiDBEdit9->Visible();
    g.ComandaText = suiDBEdit9->Text();
    g.Identification = suiDBEdit3->Text();
    g.Code = entry.Code;
    g.SellerEnabled = suiEdit2->isEnabled() && suiEdit2->Visible();
    g.SellerText = suiEdit2->Text();
    g.SellerName = Label42->Caption();
    g.SellerRequired = Empresa(QStringLiteral("EMPRESA_VENDEDOR_OBRIGATORIO")) == QLatin1String("S");
    g.TableFocused = suiDBEdit1->Focused();
    g.EmployeeChooserUsed = EmployeeChooserUsed;
    g.CheckingMode = StockCountMode;
    const VML::TRefusal guard = VML::CheckGuards(g);
    if (guard.Refused) refuse(guard);
    if (lblStatus->Visible() && lblStatus->Font().Color() == clYellow) lblStatus->SetVisible(false);
    const QString quantityText = entry.Quantity.trimmed();
    if (!quantityText.isEmpty()) d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(VML::QuantityOf(quantityText));

    // ---- A new line: lookup and price ----
    double qtde = LineNumber(d, "QTDE");
    if (!(qtde > 0)) {
        VML::TRefusal r = message(QStringLiteral("Quantidade inválida!"));
        r.Focus = VML::TFocusTarget::Quantity;
        refuse(r);
    }
    const QString typed = entry.Code.trimmed();
    ProductByCode::TLabelRule labelRule;
    labelRule.LineOfBusiness = LineOfBusiness().trimmed();
    labelRule.FirstDigitCode = Empresa(QStringLiteral("CODBARRAS1DIGITO")) == QLatin1String("S");
    labelRule.ZeroRight = Empresa(QStringLiteral("ZERODIREITA_BALANCA")) == QLatin1String("S");
    TDatabase& db = *BancoDefault;
    const int stationDepot = Station(QStringLiteral("DEPESTOQUE_CODIGO")).toInt();
    if (dadosF && dadosF->ActivityLogOn) {
        // The statement's text, for support, only while the activity log is on.
        QFile f(win::DataRoot() + QStringLiteral("/busca.txt"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(kProductColumns.toUtf8() + '\n');
    }
    qryConsultaProduto->Close();
    // The clock is read once for the line (each read of local time checks the zone file).
    lineClock_ = QDateTime::currentDateTime();
    const QDate today = lineClock_.date();
    // The one lookup every caller of a sale line uses; the product's row is read by its key.
    const ProductByCode::TMatch match = ProductByCode::Find(db, typed, ProductByCode::TMode::Sale, labelRule);
    const bool scaleLabel = match.By == ProductByCode::TMatchedBy::Label;
    const QString code = scaleLabel ? ProductByCode::ScaleLabelCode(typed, labelRule) : typed;
    const bool boxLine = match.By == ProductByCode::TMatchedBy::BoxBarcode;
    TLineProduct p;
    const bool found = match.Found() && ReadProduct(db, match.Product, today, stationDepot, p);
    if (found) {
        if (p.Grupo == 1) HasDrink = true;
        CurrentRestricted = p.Restrito == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        if (boxLine) qtde = qtde * p.QtAtacado;
        if (p.ImprimeFicha == QLatin1String("N"))
            d->FieldByName(QStringLiteral("VENDAITEM_IMPRIMIU"))->SetAsString(QStringLiteral("S"));
        // The photo is read only for a product that has one.
        if (p.Photo) {
            qryConsultaProduto->ParamByName(QStringLiteral("pBarras")).SetValue(p.Key);
            qryConsultaProduto->Open();
        }
    }

    // ---- Weighing ----
    if (found && p.Unidade == QLatin1String("KG") && typed.size() != 13) {
        qryBalanca->Close();
        qryBalanca->Open();
        const QString model = qryBalanca->IsEmpty()
                                  ? QString()
                                  : qryBalanca->FieldByName(QStringLiteral("BALANCA_MODELO"))->AsString().trimmed();
        qryBalanca->Close();
        if (!model.isEmpty() && model != QLatin1String("NENHUMA")) {
            if (quantityText == QLatin1String("1")) {
                auto read = [this] {
                    if (lblStatus->Visible()) lblStatus->SetVisible(false);
                    try {
                        AtivaBalanca();
                    } catch (const std::exception&) {
                        suiDBEdit2->Clear();
                    }
                };
                suiDBEdit2->SetText(QStringLiteral("0"));
                read();
                // Read again while nothing usable came, a few times rather than for ever.
                for (int i = 0; i < 3; ++i) {
                    const QString t = suiDBEdit2->Text().trimmed();
                    if (!(t.isEmpty() || t == QLatin1String("1") || t.contains(QLatin1String(",,")))) break;
                    read();
                }
                qtde = VML::QuantityOf(suiDBEdit2->Text());
            }
            if ((lblStatus->Visible() && lblStatus->Caption() != QLatin1String("Peso OK!")) ||
                suiDBEdit2->Text().trimmed() == QLatin1String("0")) {
                if (dadosF && dadosF->RvdBAL1) {
                    dadosF->RvdBAL1->SetActive(false);
                    try {
                        dadosF->RvdBAL1->SetActive(true);
                    } catch (const std::exception&) {
                        // A scale that does not come back is reported at the next reading.
                    }
                }
                suiDBEdit2->SetText(QStringLiteral("1"));
                refuse(message(QStringLiteral("Peso não estabilizado!"), true));
            }
        } else if (lblStatus->Visible()) {
            lblStatus->SetVisible(false);
            qtde = 1;
        }
    }

    // ---- Not found ----
    if (!found) {
        if (!typed.isEmpty()) {
            {
                TDialogMark mark(*this);
                if (RedAlert) RedAlert();
                else {
                    TcadTelaVermelhaF w(this);
                    w.ShowModal();
                }
            }
            Panel6->SetColor(clRed);
            Panel6->Font().SetColor(clWhite);
            Panel6->SetCaption(QStringLiteral("PRODUTO NÃO CADASTRADO"));
            TModalResult answer;
            {
                TDialogMark mark(*this);
                answer = MessageDlg(QStringLiteral("Produto não cadastrado"), mtWarning, {mbYes, mbNo},
                                    QStringLiteral("Produto não cadastrado"),
                                    {{mbYes, QStringLiteral("Atenção!")}, {mbNo, QStringLiteral("Fechar")}});
            }
            if (answer == mrYes) retryCode_ = typed;
            else if (Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S") &&
                     tbVendaMercado->State() == dsBrowse)
                tbVendaMercado->Edit();
        }
        refuse(caption(QStringLiteral("PRODUTO NÃO CADASTRADO")));
    }

    // ---- Product columns, the container ----
    SaleLines::TProductRow row;
    row.Codigo = p.Codigo;
    row.Nome = p.Nome;
    row.Unidade = p.Unidade;
    row.TipoItem = p.TipoItem;
    row.Restrito = p.Restrito;
    row.InfAdicional = p.InfAdicional;
    row.ValorFixo = p.ValorFixo;
    row.VlVenda = p.VlVenda;
    row.Custo = p.Custo;
    row.PcLucro = p.PcLucro;
    row.QtAtacado = p.QtAtacado;
    row.VlVendaAtacado = p.VlAtacado;
    row.QtUnd = p.QtUnd;
    row.Departamento = p.Departamento;
    row.NcmSbst = p.NcmSbst;
    row.CfopDentro = p.CfopDentro;
    row.CstDentro = p.CstDentro;
    if (p.Vasilhame > 0) {
        d->FieldByName(QStringLiteral("COD_PRODUTO2"))->SetAsInteger(p.Key);
        row.Key = p.Vasilhame;
        StockQuantity = qtde * p.QtReferenciada;
    } else {
        d->FieldByName(QStringLiteral("COD_PRODUTO2"))->Clear();
        row.Key = p.Key;
        StockQuantity = qtde;
    }
    d->FieldByName(QStringLiteral("COD_PRODUTO"))->SetAsInteger(row.Key);
    d->FieldByName(QStringLiteral("CODIGO"))->SetAsString(p.Codigo);
    if (!p.InfAdicional.isEmpty()) d->FieldByName(QStringLiteral("INFADICIONAL"))->SetAsString(p.InfAdicional);

    // ---- Unit price ----
    VML::TPriceProduct pp{p.ValorFixo, p.Custo, p.PcLucro, p.VlVenda, p.QtAtacado, p.VlAtacado};
    const int customer = tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    const VML::TPriceContext pc =
        SaleLines::ReadPriceContext(db, p.Key, pp, HasCostGroups, CustomerPriceList ? customer : 0);
    double vlUnit = VML::UnitPrice(pp, qtde, pc);
    QString servico = p.Nome;
    bool priceTableLine = false;
    const bool wholesale = VML::Wholesale(pp, qtde);
    const bool typedBox = !p.BarrasCaixa.isEmpty() && typed == p.BarrasCaixa;

    // ---- Price tables ----
    if (scaleLabel || (ChosenPriceTable > 0 && insideSplit)) {
        const QVariantList t =
            scaleLabel
                ? data::CachedRow(
                      db,
                      QStringLiteral("select first 1 PRECO_VALOR, PRECO_DESCRICAO from CAD_PRECO where PRECO_BARRAS=?"),
                      {code})
                : data::CachedRow(
                      db, QStringLiteral("select PRECO_VALOR, PRECO_DESCRICAO from CAD_PRECO where PRECO_CODIGO=?"),
                      {ChosenPriceTable});
        if (!t.isEmpty()) {
            vlUnit = rtl::RoundDecimals(t[0].toDouble(), 7);
            servico = p.Nome + QStringLiteral(" - ") + t[1].toString();
            priceTableLine = true;
        }
    } else if (!CustomerPriceList && !UseSearchPrice && p.PriceTable > 0) {
        cadSelecionaTabelaPreco::TPickRequest pick;
        pick.ProductCode = p.Key;
        pick.ProductName = p.Nome;
        if (VML::ChooserBoxRows(typedBox, wholesale)) {
            pick.Statement = cadPrecoVendaRules::TPriceStatement::ByBarcode;
            pick.Barcode = p.QtAtacado > 0 && p.VlAtacado > 0 ? p.BarrasCaixa : typed;
        } else {
            pick.Statement = cadPrecoVendaRules::TPriceStatement::OtherThanBarcode;
            pick.Barcode = p.BarrasCaixa;
        }
        cadSelecionaTabelaPreco::TPick chosen;
        {
            TDialogMark mark(*this);
            chosen = cadSelecionaTabelaPreco::Picker()(pick);
        }
        if (!chosen.Confirmed) refuse(caption(QStringLiteral("PRODUTO NÃO SELECIONADO")));
        ChosenPriceTable = chosen.Code;
        const VML::TChosenRow r =
            VML::ChosenRow(pp, chosen.Price.ToDouble(), chosen.Description, p.Nome, entry.Quantity, qtde, typedBox);
        if (r.QuantityField != suiDBEdit2->Text()) suiDBEdit2->SetText(r.QuantityField);
        qtde = r.Qtde;
        vlUnit = r.VlUnit;
        servico = r.Servico;
        priceTableLine = true;
    }
    if (ExpandingKit) vlUnit = KitItemPrice.ToDouble();
    if (!scaleLabel && UsePresetPrice) vlUnit = PresetPrice.ToDouble();

    // ---- Confirmation ----
    d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(qtde);
    d->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(vlUnit);
    d->FieldByName(QStringLiteral("SERVICO"))->SetAsString(servico.left(200));
    if (!scaleLabel) {
        const bool shift = IsKeyDown(VK_SHIFT);
        VML::TConfirmInput c;
        c.Servico = servico;
        c.ProductName = p.Nome;
        c.TipoItem = p.TipoItem;
        c.GeraLmc = p.GeraLmc;
        c.LineOfBusiness = LineOfBusiness();
        c.VlUnit = vlUnit;
        c.Qtde = qtde;
        c.Codigo = p.Codigo;
        c.FeeProduct = Empresa(QStringLiteral("COD_PRODUTO_TAXA"));
        c.FixedPrice = UsePresetPrice;
        c.NoItemConfirmation = dadosF && dadosF->NoItemConfirm;
        c.DeliveryIndex = DBRadioGroup1->ItemIndex();
        c.Shift = shift;
        if (VML::NeedsConfirmation(c)) {
            cadPrecoVenda::TRequest q;
            q.Line = d;
            q.Product = {p.Key, p.TipoItem, p.VlVenda, p.GeraLmc};
            q.QuantityField = suiDBEdit2;
            q.Price = vlUnit;
            q.PriceEnabled = !shift;
            q.Description = UseSearchPrice && !SearchName.isEmpty() ? SearchName : servico;
            if (UseSearchPrice) q.Price = SearchPrice.ToDouble();
            if (!PlayTimerText.isEmpty()) {
                q.Price = PlayTimerPrice.ToDouble();
                q.Description = PlayTimerText + QStringLiteral(" - ") + servico;
                PlayTimerText.clear();
                PlayTimerPrice = 0.0;
            }
            UseSearchPrice = false;
            q.HasDrink = HasDrink;
            q.ZeroPriceMode = vlUnit == 0;
            cadPrecoVenda::TAnswer a;
            {
                TDialogMark mark(*this);
                a = cadPrecoVenda::Dialog()(q);
            }
            if (!a.Confirmed) refuse(caption(QStringLiteral("VALOR NÃO INFORMADO")));
            HasDrink = a.HasDrink;
            UsePresetPrice = false;
            PresetPrice = 0.0;
            gridPesq->SetVisible(false);
            // The dialog wrote the confirmed price and description into the line.
            vlUnit = LineNumber(d, "VL_UNIT");
            qtde = LineNumber(d, "QTDE");
            servico = LineText(d, "SERVICO");
        } else if (UseSearchPrice) {
            // A product picked in the search keeps the price and name it showed.
            vlUnit = SearchPrice.ToDouble();
            if (!SearchName.isEmpty()) servico = SearchName;
            UseSearchPrice = false;
        } else if (!PlayTimerText.isEmpty()) {
            vlUnit = PlayTimerPrice.ToDouble();
            servico = PlayTimerText + QStringLiteral(" - ") + servico;
            PlayTimerText.clear();
            PlayTimerPrice = 0.0;
        }
    }

    // ---- Totals, label contents, packages: the sale lines' amounts, as every caller's ----
    SaleLines::TAmountsInput amountsIn;
    amountsIn.Qtde = qtde;
    amountsIn.VlUnit = vlUnit;
    amountsIn.VariousProducts = !p.Codigo.isEmpty() && p.Codigo == Empresa(QStringLiteral("EMPRESA_PRODUTODIVERSOS"));
    if (scaleLabel) amountsIn.Label = typed;
    amountsIn.Unit = p.Unidade;
    amountsIn.WeightLabels = dadosF && dadosF->WeightLabel;
    amountsIn.Wholesale = wholesale;
    amountsIn.VlVenda = p.VlVenda;
    amountsIn.VlCusto = p.Custo;
    amountsIn.QtUnd = p.QtUnd;
    const SaleLines::TPricedAmounts amounts = SaleLines::PriceAmounts(amountsIn);
    VML::TAmounts a = amounts.Line;
    const double vlCusto = amounts.VlCusto;
    if (amounts.StockQuantity) StockQuantity = *amounts.StockQuantity;
    d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(a.Qtde);
    d->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(a.VlUnit);
    d->FieldByName(QStringLiteral("VL_VENDIDO"))->SetAsCurrency(a.VlVendido);
    d->FieldByName(QStringLiteral("VL_BRUTO"))->SetAsCurrency(a.VlBruto);
    d->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(0);
    d->FieldByName(QStringLiteral("PC_DESCONTO"))->SetAsFloat(0);
    d->FieldByName(QStringLiteral("VL_CUSTO"))->SetAsFloat(vlCusto);
    d->FieldByName(QStringLiteral("SERVICO"))->SetAsString(servico.left(200));
    d->FieldByName(QStringLiteral("TIPOVENDAITEM"))
        ->SetAsString(p.TipoItem == QStringLiteral("SERVIÇO") ? QStringLiteral("SERVIÇO") : QStringLiteral("PRODUTO"));
    preparedRow_ = std::make_shared<SaleLines::TProductRow>(row);

    // ---- The second half: every line ----
    // The seller's commission.
    const QString seller = suiEdit2->Text().trimmed();
    const QString sellerName = Label42->Caption();
    if (!sellerName.isEmpty() && sellerName != QStringLiteral("NÃO ENCONTRADO") && !seller.isEmpty() &&
        p.SomenteAcompanhante != QLatin1String("S")) {
        const QVariantList f = data::CachedRow(
            db,
            QStringLiteral(
                "select PC_SERVICO, PC_PRODUTO from FUNCIONARIO where COD_FUNCIONARIO=? and FUNC_STATUS='ATIVO'"),
            {seller.toInt()});
        const double pcServico = f.isEmpty() ? 0 : f[0].toDouble(), pcProduto = f.isEmpty() ? 0 : f[1].toDouble();
        d->FieldByName(QStringLiteral("PC_COMISSAO"))
            ->SetAsFloat(
                VML::SellerCommission(p.TipoItem == QStringLiteral("SERVIÇO"), pcServico, pcProduto, p.PcComissao));
        d->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->SetAsInteger(seller.toInt());
    }
    // The quantity the stock is lowered by.
    double baixar = StockQuantity;
    if (p.Unidade == QLatin1String("KG/UN")) {
        TDialogMark mark(*this);
        baixar = MessageDlg(QStringLiteral("Baixar do estoque?"), mtConfirmation, {mbYes, mbNo},
                            QStringLiteral("Confirmação"),
                            {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes
                     ? 1
                     : 0;
    }
    d->FieldByName(QStringLiteral("QTDE_BAIXAR"))->SetAsFloat(baixar);
    d->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(p.Unidade);
    d->FieldByName(QStringLiteral("INICIO"))->SetAsDateTime(rtl::QDateTimeToDateTime(lineClock_));
    // One department per sale.
    const QVariant saleDepartment = tbVendaMercado->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->Value();
    if (Empresa(QStringLiteral("CAIXA_DEPARTAMENTO")) == QLatin1String("S") && !saleDepartment.isNull() &&
        saleDepartment.toInt() != 0 && saleDepartment.toInt() != p.Departamento.toInt())
        refuse(message(QStringLiteral("Favor informar apenas produtos do mesmo departamento!")));
    // Promotions: the sale lines' promotion of the day, as every caller's.
    {
        SaleLines::TPromotionQuery pq;
        pq.Product = p.Key;
        pq.Sale = CurrentSale();
        pq.SoldProduct = row.Key;
        pq.PriceTable = ChosenPriceTable;
        pq.Department = dadosF ? dadosF->StationDepartment : 0;
        pq.Today = today;
        pq.Box = boxLine;
        pq.Wholesale = wholesale;
        pq.PriceTableLine = priceTableLine;
        pq.LookupPromotion = p.Promotion;
        pq.QtAtacado = p.QtAtacado;
        pq.VlVendaAtacado = p.VlAtacado;
        pq.Split = insideSplit;
        pq.CashTicked = suiCheckBox4->Checked();
        pq.ScaleLabel = scaleLabel;
        std::optional<double> sold;
        const VML::TPromotionOutcome out = SaleLines::PromotionOfTheDay(db, pq, a, sold);
        if (out.Kind == VML::TPromotionOutcome::Split) {
            // The two halves come back through here, each with the split set.
            // (by CODIGO, which the lookup finds: the key would name another product where the two differ).
            splitInside_ = rtl::FloatToStr(out.Inside);
            splitOutside_ = rtl::FloatToStr(out.Outside);
            splitCode_ = p.Codigo;
            throw rtl::EAbort();
        }
        if (out.Kind == VML::TPromotionOutcome::Applied) {
            a = out.Line;
            d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(a.Qtde);
            d->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(a.VlUnit);
            d->FieldByName(QStringLiteral("VL_VENDIDO"))->SetAsCurrency(a.VlVendido);
            d->FieldByName(QStringLiteral("VL_BRUTO"))->SetAsCurrency(a.VlBruto);
            d->FieldByName(QStringLiteral("DESCONTO"))->SetAsCurrency(a.Desconto);
            d->FieldByName(QStringLiteral("PC_DESCONTO"))->SetAsFloat(a.PcDesconto);
            if (out.DisableCash) suiCheckBox4->SetEnabled(false);
        }
    }
    // A kit is never stored itself: its components are (LancaKit, once this post ends).
    if (!ExpandingKit && p.TipoItem == QLatin1String("KIT")) {
        KitProduct = p.Key;
        KitQuantity = a.Qtde;
        KitExpanded = false;
        KitPending = true;
        throw rtl::EAbort();
    }
    // The stock, where the company sells nothing it does not have.
    const QString shortage =
        VML::StockRefusal(false, Empresa(QStringLiteral("EMPRESA_SEMESTOQUE")) == QLatin1String("S"),
                          suiCheckBox2->Checked(), a.Qtde, p.Estoque, servico);
    if (!shortage.isEmpty()) refuse(message(shortage, true));
    // The builders.
    if (servico == QLatin1String("PIZZA") || servico == QLatin1String("PIZZA ENTREGA")) {
        MontaPizza(d, servico);
        a.Qtde = LineNumber(d, "QTDE");
        a.VlVendido = LineNumber(d, "VL_VENDIDO");
    }
    const QString lob = LineOfBusiness().trimmed();
    if (servico.startsWith(QStringLiteral("MACARRÃO")) &&
        (lob == QLatin1String("LANCHONETE") || lob == QStringLiteral("COMÉRCIO"))) {
        if (!AbreTela(QStringLiteral("TcadMontaMacarraoF"), QStringLiteral("Montar Macarrão"))) throw rtl::EAbort();
    }
    if (servico == QStringLiteral("AÇAÍ PERSONALIZADO")) {
        if (!AbreTela(QStringLiteral("TcadAcaiF"), QStringLiteral("Açaí"))) throw rtl::EAbort();
    }
    // The builders set the line's quantity and prices: what follows works on those.
    if (LineNumber(d, "QTDE") != a.Qtde || LineNumber(d, "VL_VENDIDO") != a.VlVendido) {
        a.Qtde = LineNumber(d, "QTDE");
        a.VlVendido = LineNumber(d, "VL_VENDIDO");
        StockQuantity = a.Qtde;
    }
    // A weighed label is sold by the kilogram.
    if (scaleLabel) d->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(QStringLiteral("KG"));
    // Restricted products: a supervisor's password once per sale, and its slip.
    if (CurrentRestricted == QLatin1String("S")) {
        d->FieldByName(QStringLiteral("RESTRITO"))->SetAsString(QStringLiteral("S"));
        if (!RestrictedAuthorised) {
            SenhaMaster::TCheck check;
            check.Right = QStringLiteral("USUARIOS_MERC_CANCELAR");
            check.ExactCase = true;
            cadSenha::TAnswer answer;
            {
                TDialogMark mark(*this);
                answer = cadSenha::AskPassword(db, QStringLiteral("Produto Restrito"), check, this);
            }
            if (!answer.Confirmed) {
                d->FieldByName(QStringLiteral("RESTRITO"))->SetAsString(QStringLiteral("N"));
                VML::TRefusal r;
                r.Refused = r.Red = true;
                refuse(r);
            }
            if (answer.User < 0) refuse(message(QStringLiteral("Senha inválida!"), true));
            RestrictedAuthorised = true;
            RestrictedAuthoriser =
                data::CachedValue(db, QStringLiteral("select LOGIN from USUARIOS where CODIGO=?"), {answer.User})
                    .toString();
            try {
                PrintRestrictedSlip();
            } catch (const std::exception&) {
                // A slip that does not print leaves the line to be stored.
            }
        }
    }
    // The line's tokens (VML::Tokens).
    const VML::TTokens tokens = VML::Tokens(p.Fichas, a.Qtde, a.VlVendido);
    auto setOrClear = [d](const char* column, const std::optional<double>& v) {
        TField* f = d->FieldByName(QString::fromLatin1(column));
        if (v) f->SetAsFloat(*v);
        else f->Clear();
    };
    setOrClear("FICHAS", tokens.Fichas);
    setOrClear("VL_COMISSAO_BONUS", tokens.VlBonus);
    setOrClear("PC_COMISSAO_BONUS", tokens.PcBonus);
    // (the tax fields are the line routine's: SaleLines::Prepare)
    d->FieldByName(QStringLiteral("PROD_TIPOITEM"))->SetAsString(p.TipoItem);
    // The station's depot, where the product is kept in it.
    TField* depot = d->FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"));
    if (stationDepot > 0 && !p.Depot.isNull()) depot->SetAsInteger(stationDepot);
    else depot->Clear();
    d->FieldByName(QStringLiteral("JUROS"))->SetAsFloat(0);
    // The identified customer's credit limit holds the line.
    if (CreditCheckCustomer > 0 &&
        tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger() == CreditCheckCustomer &&
        !Consultaredito())
        throw rtl::EAbort();
    // A drink marks the sale (written with the line).
    DrinkRequest = HasDrink;
    // The code field goes without running its change handler.
    const auto change = suiEdit1->OnChange;
    suiEdit1->OnChange = nullptr;
    suiEdit1->Clear();
    suiEdit1->OnChange = change;
    lblStatus->SetVisible(false);
}

void TcadVendaMercadoF::PrintRestrictedSlip()
{
    const QString nonFiscal = Station(QStringLiteral("ECF_IMPRESSORA_NFISCAL")).trimmed();
    if (nonFiscal.isEmpty() || nonFiscal.toUpper() == QLatin1String("NENHUMA")) {
        Panel6->SetColor(clRed);
        Panel6->Font().SetColor(clWhite);
        return;
    }
    VML::TSlipInput in;
    in.Margin = Station(QStringLiteral("ECF_MARGEM_ESQ")).toInt();
    in.TradeName = Empresa(QStringLiteral("FANTASIA"));
    in.Sale = tbVendaMercado->FieldByName(QStringLiteral("NF"))->AsString();
    in.Branch = Empresa(QStringLiteral("RAZAO_SOCIAL"));
    in.Operator = dadosF ? dadosF->UserLogin : QString();
    in.Authoriser = RestrictedAuthoriser;
    in.WebAddress = FuncoesU::ReceiptWebAddress();
    in.Date = QDate::currentDate();
    in.Time = QTime::currentTime();
    in.SkipLines = Station(QStringLiteral("ECF_LINHAS_SALTAR")).toInt();
    const VML::TCut cut = VML::CutOf(Station(QStringLiteral("ECF_IMPRESSORA")));
    const QByteArray bytes = VML::SlipBytes(VML::RestrictedSlip(in), cut);
    const QString port = VML::SlipPort(Station(QStringLiteral("ECF_PORTACORTE")), nonFiscal);
    if (WriteSlip) WriteSlip(port, bytes);
    else if (!Printer().PrintRaw(port, bytes, QStringLiteral("Produto Restrito")))
        throw rtl::Exception(Printer().LastError());
    if (cut != VML::TCut::CutDocument) return;
    const QString printer = VML::CutPrinterName(Station(QStringLiteral("ECF_IMPRESSORA_NFCE")));
    if (PrintCutDocument) PrintCutDocument(printer);
    else {
        TPrinter& pr = Printer();
        const QStringList names = pr.Printers();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].toUpper() == printer) pr.SetPrinterIndex(i);
        pr.PrintText(QStringLiteral("CORTAR"), QStringLiteral("."));
    }
}
