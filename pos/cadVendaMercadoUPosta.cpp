// The point-of-sale screen's line posting: the guards, a new line's lookup (catalog/ProductByCode,
// as every caller of a sale line), weighing, price and confirmation; then the line routine's
// refusals and questions (SaleLines::Prepare: another department, a short stock; the stock of a
// product sold by the kilogram or the unit, the builders, a restricted product), asked in their
// order among the commission, promotions, kit, tokens and depot. The rules are
// cadVendaMercadoRulesLinha's; the line is stored afterwards by the line routine (PostLine:
// SaleLines::Prepare and Commit with the answers), in one transaction.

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
    lineAnswers_ = std::make_shared<SaleLines::TAnswers>();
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
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(SaleLines::ProductRowStatement().toUtf8() + '\n');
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
    // (the product's row as the line routine reads it, handed to it so that it is read once)
    const std::optional<SaleLines::TProductRow> read =
        match.Found() ? SaleLines::ReadProductRow(db, match.Product, today, stationDepot) : std::nullopt;
    const bool found = read.has_value();
    const SaleLines::TProductRow p = found ? *read : SaleLines::TProductRow{};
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
    SaleLines::TProductRow row = p;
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
    VML::TPriceProduct pp{p.ValorFixo, p.Custo, p.PcLucro, p.VlVenda, p.QtAtacado, p.VlVendaAtacado};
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
        const std::optional<SaleLines::TPriceTableRow> t =
            scaleLabel ? SaleLines::ReadLabelPriceTable(db, code) : SaleLines::ReadPriceTable(db, ChosenPriceTable);
        if (t) {
            vlUnit = t->Price;
            servico = t->LineName(p.Nome);
            priceTableLine = true;
        }
    } else if (!CustomerPriceList && !UseSearchPrice && p.PriceTable > 0) {
        cadSelecionaTabelaPreco::TPickRequest pick;
        pick.ProductCode = p.Key;
        pick.ProductName = p.Nome;
        if (VML::ChooserBoxRows(typedBox, wholesale)) {
            pick.Statement = cadPrecoVendaRules::TPriceStatement::ByBarcode;
            pick.Barcode = p.QtAtacado > 0 && p.VlVendaAtacado > 0 ? p.BarrasCaixa : typed;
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
    // What the line routine refuses (another department, a short stock) and what it asks, as it
    // does for every caller.
    const SaleLines::TLinePlan plan =
        SaleLines::Prepare(db, HeldDocument(), PreparedLine(), HeldLineSettings(), LineStation());
    if (plan.Refused()) refuse(message(plan.Message, plan.Refusal == SaleLines::TRefusal::Stock));
    auto asks = [&plan](SaleLines::TQuestionKind kind) {
        for (const SaleLines::TQuestion& q : plan.Questions)
            if (q.Kind == kind) return true;
        return false;
    };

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
    if (asks(SaleLines::TQuestionKind::TakeFromStock)) {
        TDialogMark mark(*this);
        lineAnswers_->TakeFromStock =
            MessageDlg(QStringLiteral("Baixar do estoque?"), mtConfirmation, {mbYes, mbNo},
                       QStringLiteral("Confirmação"),
                       {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
        baixar = *lineAnswers_->TakeFromStock ? 1 : 0;
    }
    d->FieldByName(QStringLiteral("QTDE_BAIXAR"))->SetAsFloat(baixar);
    d->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(p.Unidade);
    d->FieldByName(QStringLiteral("INICIO"))->SetAsDateTime(rtl::QDateTimeToDateTime(lineClock_));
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
        pq.VlVendaAtacado = p.VlVendaAtacado;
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
    // The builders.
    if (asks(SaleLines::TQuestionKind::PizzaBuilder)) {
        MontaPizza(d, servico);
        a.Qtde = LineNumber(d, "QTDE");
        a.VlVendido = LineNumber(d, "VL_VENDIDO");
    }
    if (asks(SaleLines::TQuestionKind::PastaBuilder) &&
        !AbreTela(QStringLiteral("TcadMontaMacarraoF"), QStringLiteral("Montar Macarrão")))
        throw rtl::EAbort();
    if (asks(SaleLines::TQuestionKind::AcaiBuilder) && !AbreTela(QStringLiteral("TcadAcaiF"), QStringLiteral("Açaí")))
        throw rtl::EAbort();
    lineAnswers_->Built = true;
    // The builders set the line's quantity and prices: what follows works on those.
    if (LineNumber(d, "QTDE") != a.Qtde || LineNumber(d, "VL_VENDIDO") != a.VlVendido) {
        a.Qtde = LineNumber(d, "QTDE");
        a.VlVendido = LineNumber(d, "VL_VENDIDO");
        StockQuantity = a.Qtde;
    }
    // A weighed label is sold by the kilogram.
    if (scaleLabel) d->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(QStringLiteral("KG"));
    // Restricted products: a supervisor's password once per sale, and its slip.
    if (asks(SaleLines::TQuestionKind::Restricted)) {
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
        lineAnswers_->RestrictedAuthorised = true;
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
