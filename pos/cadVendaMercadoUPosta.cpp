// The point-of-sale screen's line posting: the guards, then the line routine's plan
// (SaleLines::Prepare: the one lookup and the one pricing), asking in their order the questions of
// its price (the scale's weight, the price-table chooser, the price confirmation, each answered in
// the request and prepared again) and then its refusals and questions (another department, a
// short stock; the stock of a product sold by the kilogram or the unit, the builders, a
// restricted product) and the customer's credit. The plan is stored afterwards by the line
// routine (PostLine: SaleLines::Commit with the answers), in one transaction.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadTelaVermelhaU.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QDate>

namespace VML = cadVendaMercadoLinha;

namespace posta {

QString LineText(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsString(); }
double LineNumber(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsFloat(); }

// What else the screen put on the line being entered (the pizza's composition; the key the açaí
// builder gave it, which its cup row names): the columns the line routine does not fill.
SaleLines::TColumns ScreenColumns(TDataSet* d)
{
    static const QStringList routineColumns{QStringLiteral("NOTA_FISCAL"),
                                            QStringLiteral("COD_PRODUTO"),
                                            QStringLiteral("CODIGO"),
                                            QStringLiteral("SERVICO"),
                                            QStringLiteral("UNIDADE"),
                                            QStringLiteral("PROD_TIPOITEM"),
                                            QStringLiteral("RESTRITO"),
                                            QStringLiteral("INFADICIONAL"),
                                            QStringLiteral("QTDE"),
                                            QStringLiteral("QTDE_BAIXAR"),
                                            QStringLiteral("VL_UNIT"),
                                            QStringLiteral("VL_BRUTO"),
                                            QStringLiteral("DESCONTO"),
                                            QStringLiteral("VL_VENDIDO"),
                                            QStringLiteral("VL_CUSTO"),
                                            QStringLiteral("INICIO"),
                                            QStringLiteral("DEPESTOQUE_CODIGO"),
                                            QStringLiteral("COD_CFOP"),
                                            QStringLiteral("VENDAITEM_IMPRIMIU")};
    SaleLines::TColumns out;
    for (int i = 0; i < d->FieldCount(); ++i) {
        TField* f = d->Fields(i);
        if (f->FieldKind() != fkData || f->IsNull() || routineColumns.contains(f->FieldName().toUpper())) continue;
        out.push_back({f->FieldName().toUpper(), f->Value()});
    }
    return out;
}

} // namespace posta

void TcadVendaMercadoF::tbItensBeforePost(TDataSet* d)
{
    // Changes of a stored line (a cancellation) are the cancel command's; only new lines are
    // checked and priced here.
    if (d->State() != dsInsert) return;
    using namespace posta;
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
        if (r.ClearCode) ClearCode();
        TControl* t = EntryControl(r.Focus);
        if (t && t->Visible() && t->Enabled()) t->SetFocus();
        if (!r.Message.isEmpty()) {
            if (lineStoreOpen_) pendingRefusal_ = r.Message;
            else {
                TDialogMark mark(*this);
                MessageDlg(r.Message, mtWarning, {mbOK});
            }
        }
        throw rtl::EAbort();
    };

    // ---- Guards (every post) ----
    HasDrink = false;
    linePlan_.reset();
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

    // ---- The line's request: its code and quantity, and what the cashier set before ----
    TDatabase& db = *BancoDefault;
    // The statement's text, for support, only while the activity log is on.
    if (dadosF && dadosF->ActivityLogOn) cadVendaMercadoDados::LogProductStatement();
    qryConsultaProduto->Close();
    // The clock is read once for the line (each read of local time checks the zone file).
    lineClock_ = QDateTime::currentDateTime();
    SaleLines::TLineRequest r;
    r.Code = entry.Code.trimmed();
    r.Quantity = LineNumber(d, "QTDE");
    r.Start = lineClock_;
    r.MarkPrinted = LineText(d, "VENDAITEM_IMPRIMIU") == QLatin1String("S");
    r.ReturnSale = suiCheckBox2->Checked();
    r.CashTicked = suiCheckBox4->Checked();
    if (CustomerPriceList)
        r.PriceListCustomer = tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    if (InsidePromotion && ChosenPriceTable > 0) r.PriceTable = ChosenPriceTable;
    if (Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S"))
        r.SaleColumns = {{QStringLiteral("ULTIMOFUC_COMMISSAO1"), LineCommissionEmployee},
                         {QStringLiteral("ULTIMOFUC_BONUS1"), LineBonusEmployee}};
    SaleLines::TLineRequest::TCashier& c = r.Cashier.emplace();
    c.QuantityText = entry.Quantity;
    c.SplitHalf = InsidePromotion;
    c.PriceTables = !CustomerPriceList && !UseSearchPrice;
    if (UsePresetPrice) c.PresetPrice = PresetPrice.ToDouble();
    if (UseSearchPrice) c.Search = {SearchPrice.ToDouble(), SearchName};
    if (!PlayTimerText.isEmpty()) c.PlayTimer = {PlayTimerPrice.ToDouble(), PlayTimerText};
    c.FeeProduct = Empresa(QStringLiteral("COD_PRODUTO_TAXA"));
    c.NoItemConfirmation = dadosF && dadosF->NoItemConfirm;
    c.DeliveryIndex = DBRadioGroup1->ItemIndex();
    c.Shift = IsKeyDown(VK_SHIFT);
    c.Seller = VML::SellerOf(suiEdit2->Text(), Label42->Caption());
    c.SaleHasDrink = tbVendaMercado->FieldByName(QStringLiteral("VENDA_BEBIDA"))->AsString() == QLatin1String("S");

    // ---- The line's plan, its price asked as it goes: the scale, the price table, the price ----
    const SaleLines::TSaleSettings settings = LineSettings();
    const SaleLines::TStationContext station = LineStation();
    const SaleDocument::TSaleDocument document = HeldDocument();
    SaleLines::TLinePlan plan;
    bool photo = false;
    // The search's and the play area's prices go with the line they priced (a label takes neither).
    auto priced = [this, &plan] {
        if (plan.ScaleLabel) return;
        UseSearchPrice = false;
        PlayTimerText.clear();
        PlayTimerPrice = 0.0;
    };
    for (;;) {
        plan = SaleLines::Prepare(db, document, r, settings, station);
        if (plan.Refusal == SaleLines::TRefusal::NotFound) {
            // An unknown code: the red warning, and "Atenção!" tries it once more.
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
            Panel6->SetCaption(plan.Message);
            TModalResult answer;
            {
                TDialogMark mark(*this);
                answer = MessageDlg(QStringLiteral("Produto não cadastrado"), mtWarning, {mbYes, mbNo},
                                    QStringLiteral("Produto não cadastrado"),
                                    {{mbYes, QStringLiteral("Atenção!")}, {mbNo, QStringLiteral("Fechar")}});
            }
            if (answer == mrYes) continue;
            if (Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S") &&
                tbVendaMercado->State() == dsBrowse)
                tbVendaMercado->Edit();
            refuse(VML::CaptionRefusal(plan.Message));
        }
        if (plan.Refused()) {
            // A bad quantity is typed again: the search's and the play area's prices stay.
            if (plan.Refusal != SaleLines::TRefusal::BadQuantity) priced();
            refuse(VML::PlanRefusal(plan));
        }
        const SaleLines::TProductRow& p = plan.Product;
        if (!photo) {
            photo = true;
            HasDrink = plan.Drink;
            CurrentRestricted = p.Restrito == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
            // The photo is read only for a product that has one.
            if (p.Photo) {
                qryConsultaProduto->ParamByName(QStringLiteral("pBarras")).SetValue(p.Key);
                qryConsultaProduto->Open();
            }
        }
        const SaleLines::TQuestion* q = plan.PriceQuestion();
        if (!q) break;
        if (q->Kind == SaleLines::TQuestionKind::Weight) {
            c.Weight = Weigh(r.Quantity, quantityText);
            if (!c.Weight) refuse(VML::MessageRefusal(q->Text, true));
        } else if (q->Kind == SaleLines::TQuestionKind::PriceTable) {
            cadSelecionaTabelaPreco::TPickRequest pick;
            pick.ProductCode = p.Key;
            pick.ProductName = p.Nome;
            pick.Statement = plan.Chooser.ByBarcode ? cadPrecoVendaRules::TPriceStatement::ByBarcode
                                                    : cadPrecoVendaRules::TPriceStatement::OtherThanBarcode;
            pick.Barcode = plan.Chooser.Barcode;
            cadSelecionaTabelaPreco::TPick chosen;
            {
                TDialogMark mark(*this);
                chosen = cadSelecionaTabelaPreco::Picker()(pick);
            }
            if (!chosen.Confirmed) refuse(VML::CaptionRefusal(q->Refusal));
            ChosenPriceTable = chosen.Code;
            c.Chosen = {chosen.Code, chosen.Price.ToDouble(), chosen.Description};
        } else {
            // The dialog edits the line being entered: its price, quantity and description.
            const SaleLines::TLinePlan::TConfirmation& k = plan.Confirmation;
            d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(k.Qtde);
            d->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(k.VlUnit);
            d->FieldByName(QStringLiteral("SERVICO"))->SetAsString(k.Servico.left(200));
            cadPrecoVenda::TRequest ask;
            ask.Line = d;
            ask.Product = {p.Key, p.TipoItem, p.VlVenda, p.GeraLmc};
            ask.QuantityField = suiDBEdit2;
            ask.Price = k.Price;
            ask.PriceEnabled = !c.Shift;
            ask.Description = k.Description;
            ask.HasDrink = HasDrink;
            ask.ZeroPriceMode = k.ZeroPrice;
            priced();
            cadPrecoVenda::TAnswer a;
            {
                TDialogMark mark(*this);
                a = cadPrecoVenda::Dialog()(ask);
            }
            if (!a.Confirmed) refuse(VML::CaptionRefusal(q->Refusal));
            HasDrink = a.HasDrink;
            UsePresetPrice = false;
            PresetPrice = 0.0;
            gridPesq->SetVisible(false);
            c.Confirmed = {LineNumber(d, "VL_UNIT"), LineNumber(d, "QTDE"), LineText(d, "SERVICO"), a.HasDrink};
        }
    }
    priced();
    if (plan.DisableCash) suiCheckBox4->SetEnabled(false);
    // A kit is never stored itself: its components are (LancaKit, once this post ends).
    if (plan.Kit) {
        KitProduct = plan.Product.Key;
        KitQuantity = plan.KitQuantity;
        KitExpanded = false;
        KitPending = true;
        throw rtl::EAbort();
    }

    // ---- The plan's questions, in their order ----
    // The line being entered shows the plan's amounts, which a builder edits.
    const SaleLines::TStoredLine& l = plan.Line;
    d->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(l.Qtde);
    d->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(l.VlUnit);
    d->FieldByName(QStringLiteral("VL_BRUTO"))->SetAsCurrency(l.VlBruto);
    d->FieldByName(QStringLiteral("VL_VENDIDO"))->SetAsCurrency(l.VlVendido);
    d->FieldByName(QStringLiteral("SERVICO"))->SetAsString(l.Servico);
    for (const SaleLines::TQuestion& q : plan.Questions) {
        switch (q.Kind) {
        case SaleLines::TQuestionKind::TakeFromStock: {
            TDialogMark mark(*this);
            lineAnswers_->TakeFromStock =
                MessageDlg(q.Text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Confirmação"),
                           {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
            break;
        }
        case SaleLines::TQuestionKind::PizzaBuilder: MontaPizza(d, l.Servico); break;
        case SaleLines::TQuestionKind::PastaBuilder:
        case SaleLines::TQuestionKind::AcaiBuilder:
            if (!AbreTela(q.Kind == SaleLines::TQuestionKind::PastaBuilder ? QStringLiteral("TcadMontaMacarraoF")
                                                                           : QStringLiteral("TcadAcaiF"),
                          q.Text))
                throw rtl::EAbort();
            break;
        case SaleLines::TQuestionKind::Restricted: {
            // A supervisor's password once per sale, and its slip.
            d->FieldByName(QStringLiteral("RESTRITO"))->SetAsString(QStringLiteral("S"));
            if (!RestrictedAuthorised) {
                cadSenha::TAnswer answer;
                {
                    TDialogMark mark(*this);
                    answer = cadSenha::AskPassword(db, q.Text, VML::RestrictedCheck(), this);
                }
                if (!answer.Confirmed) d->FieldByName(QStringLiteral("RESTRITO"))->SetAsString(QStringLiteral("N"));
                if (const auto no = VML::PasswordRefusal(answer.Confirmed, answer.User)) refuse(*no);
                RestrictedAuthorised = true;
                RestrictedAuthoriser = cadVendaMercadoDados::UserLogin(db, answer.User);
                try {
                    PrintRestrictedSlip();
                } catch (const std::exception&) {
                    // A slip that does not print leaves the line to be stored.
                }
            }
            lineAnswers_->RestrictedAuthorised = true;
            break;
        }
        default: break;
        }
    }
    lineAnswers_->Built = true;
    // What a builder made of the line, and what it put on it.
    const SaleLines::TAnswers::TBuiltLine shown{LineNumber(d, "QTDE"), LineNumber(d, "VL_UNIT"),
                                                d->FieldByName(QStringLiteral("VL_BRUTO"))->AsCurrency(),
                                                d->FieldByName(QStringLiteral("VL_VENDIDO"))->AsCurrency()};
    lineAnswers_->BuiltLine = VML::BuiltLine(l, shown);
    lineAnswers_->Columns = ScreenColumns(d);
    // The identified customer's credit limit holds the line.
    if (CreditCheckCustomer > 0 &&
        tbVendaMercado->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger() == CreditCheckCustomer &&
        !CreditAllows(VML::CreditNeeded(plan, shown)))
        throw rtl::EAbort();
    // A drink marks the sale (written with the line).
    DrinkRequest = HasDrink;
    linePlan_ = std::make_shared<SaleLines::TLinePlan>(plan);
    ClearCode();
    lblStatus->SetVisible(false);
}

std::optional<double> TcadVendaMercadoF::Weigh(double quantity, const QString& quantityText)
{
    if (VML::NoScale(ScaleRow().Model)) {
        // No scale: a weight still shown is one unit.
        if (!lblStatus->Visible()) return quantity;
        lblStatus->SetVisible(false);
        return 1;
    }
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
        for (int i = 0; i < 3 && VML::ReadAgain(suiDBEdit2->Text()); ++i) read();
        quantity = VML::QuantityOf(suiDBEdit2->Text());
    }
    if (VML::WeighingFailed(lblStatus->Visible(), lblStatus->Caption(), suiDBEdit2->Text())) {
        if (dadosF && dadosF->RvdBAL1) cadVendaMercadoDados::RestartScale(*dadosF->RvdBAL1);
        suiDBEdit2->SetText(QStringLiteral("1"));
        return std::nullopt;
    }
    return quantity;
}

void TcadVendaMercadoF::PrintRestrictedSlip()
{
    VML::TSlipInput in;
    in.TradeName = Empresa(QStringLiteral("FANTASIA"));
    in.Sale = tbVendaMercado->FieldByName(QStringLiteral("NF"))->AsString();
    in.Branch = Empresa(QStringLiteral("RAZAO_SOCIAL"));
    in.Operator = dadosF ? dadosF->UserLogin : QString();
    in.Authoriser = RestrictedAuthoriser;
    in.WebAddress = FuncoesU::ReceiptWebAddress();
    in.Date = QDate::currentDate();
    in.Time = QTime::currentTime();
    const VML::TSlipJob job = VML::RestrictedSlipJob([this](const QString& c) { return Station(c); }, in);
    if (!job.Print) {
        Panel6->SetColor(clRed);
        Panel6->Font().SetColor(clWhite);
        return;
    }
    cadVendaMercadoDados::PrintSlip(job, WriteSlip, PrintCutDocument);
}
