// The registration screen's prices, stock, packs and units: the price-table takeover, the stock
// shown in packs, the check that guards lowering the stock, the litre and metre units, the unit's
// description, the linked product chosen in the picker, the container names and the display
// formats that follow the decimals a value holds.

#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadTabelaPrecoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace PR = cadProdutosBasicoRules;

namespace {

// An event handler that runs the one already set, then another.
TNotifyEvent PrecosChained(TNotifyEvent first, std::function<void()> then)
{
    // The earlier handler runs first, so the added step sees whatever it changed.
    return [first = std::move(first), then = std::move(then)](TObject* s) {
        if (first) first(s);
        then();
    };
}

// Hardware sold by the kilo is also counted in metres; AlinhaUnidade compares the product's line
// with this text.
const QString kHardwareLine = QStringLiteral("FERRAGENS");

} // namespace

// ---- Rules ---------------------------------------------------------------------------------

namespace cadProdutosBasicoRules {

QString UnitDescription(const QString& unit)
{
    // The descriptions hold accented letters and are decoded as UTF-8; the codes are plain ASCII.
    // Different codes may share a description, as L and LT or PA and PR do.
    static const std::pair<const char*, const char*> kDescriptions[] = {
        {"CX", "CAIXA"},
        {"BR", "BARRA"},
        {"BL", "UNIDADE NA BALANÇA"},
        {"CA", "CARRETEL"},
        {"CM", "CENTÍMETRO"},
        {"NV", "NOVELO"},
        {"RL", "ROLO"},
        {"CAR", "CARTELA"},
        {"DZ", "DUZIA"},
        {"GR", "GRAMA"},
        {"JG", "JOGO"},
        {"KG", "KILO GRAMA"},
        {"KW", "KILO WATT"},
        {"L", "LITRO"},
        {"LT", "LITRO"},
        {"M", "METRO"},
        {"M2", "METRO QUADRADO"},
        {"M3", "METRO CUBICO"},
        {"MIL", "MILHEIRO"},
        {"ML", "MILI LITRO"},
        {"MR", "MILI GRAMA"},
        {"PC", "PECA"},
        {"PCT", "PACOTE"},
        {"PT", "POTE"},
        {"UN", "UNITARIO"},
        {"UND", "UNIDADE"},
        {"TN", "TONELADA"},
        {"FD", "FARDO"},
        {"FL", "FOLHAS"},
        {"FR", "FRASCO"},
        {"KI", "KIT"},
        {"PA", "PAR"},
        {"PR", "PAR"},
        {"SC", "SACO"},
        {"TS", "TEST STAND"},
    };
    // The match is exact and case-sensitive: CX gives "UNIDADE - CAIXA", while cx gives an empty
    // string, which cbUnidadeChange takes as a reason to leave the status bar alone.
    for (const auto& [code, description] : kDescriptions)
        if (unit == QLatin1String(code)) return QStringLiteral("UNIDADE - ") + QString::fromUtf8(description);
    return QString();
}

// Gives the position of the last non-zero decimal among the first eight. For 12.5 the decimals are
// 5000000000 and the result is 1; for 1.005 it is 3; for 7 it is 0.
int SignificantDecimals(double value)
{
    // Fixed notation with ten decimals guarantees a point and enough digits for the loop's
    // indexing. It also rounds away binary noise: 0.1 + 0.2 prints as 0.3000000000 and counts one
    // decimal.
    const QString text = QString::number(std::fabs(value), 'f', 10);
    const QString decimals = text.mid(text.indexOf(QLatin1Char('.')) + 1);
    for (int i = 8; i >= 1; --i)
        if (decimals.at(i - 1) != QLatin1Char('0')) return i;
    return 0;
}

TDisplayFormats DisplayFormatsFor(double value, bool money)
{
    // Whole digits grow with the decimals; a stock shows at most five decimals.
    const int digits = std::max(SignificantDecimals(value), 2);
    const int decimals = money ? digits : std::min(digits, 5);
    const QString fraction = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    // The edit format carries the same number of digit places as the display format, without the
    // thousands separators, which would get in the way of typing.
    return {QStringLiteral("###,###,") + QString(digits, QLatin1Char('#')) + fraction,
            QString(digits + 6, QLatin1Char('#')) + fraction};
}

QString ContainerName(const QString& size)
{
    if (size == QLatin1String("P")) return QStringLiteral("CAÇAMBA PEQUENA");
    if (size == QLatin1String("M")) return QStringLiteral("CAÇAMBA MÉDIA");
    if (size == QLatin1String("G")) return QStringLiteral("CAÇAMBA GRANDE");
    if (size == QLatin1String("GG")) return QStringLiteral("CAÇAMBA EXTRA GRANDE");
    // Any other size gives an empty name, which the caller takes as no change.
    return QString();
}

bool StockDecreased(double stock, double remembered)
{
    // Both sides are rounded to four decimals so that floating-point residue does not pass for a
    // decrease: 9.99999 against 10 is equal, 9.9999 against 10 is lower.
    return rtl::RoundDecimals(stock, 4) < rtl::RoundDecimals(remembered, 4);
}

} // namespace cadProdutosBasicoRules

// ---- Wiring --------------------------------------------------------------------------------

void TCadProdutosBasicoF::WirePrices()
{
    // The form owns the bar. It is created ahead of the unit handlers wired below, because
    // cbUnidadeChange writes to it.
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));
    StatusBar1->SetBounds(0, 586, 1100, 18);

    // The check also runs on leaving the manufacturer and model edits, not just the quantity.
    for (TControl* c : std::initializer_list<TControl*>{edtQtde, edtFabricante, edtModelo})
        c->OnExit = PrecosChained(c->OnExit, [this] { StockDecreaseCheck(); });
    // Empty minimum and fiscal stocks are stored as 0.
    auto zeroWhenEmpty = [this](TControl* c, const char* field) {
        c->OnExit = PrecosChained(c->OnExit, [this, c, field] {
            if (!Editing()) return;
            // The typed text is committed before the null test; otherwise the test would judge the
            // value from before the edit.
            if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
            TField* f = tbProdutos->FieldByName(QString::fromLatin1(field));
            if (f->IsNull()) f->SetAsFloat(0);
        });
    };
    zeroWhenEmpty(edtMinEstoque, "MIN_ESTOQUE");
    for (TDBEdit* e : edtDiaria) zeroWhenEmpty(e, "MIN_ESTOQUE");
    for (TControl* c : std::initializer_list<TControl*>{edtEstoqFiscal, edtPrecoMinimo, edtRamal, edtApto, edtFichas,
                                                        edtQtVinculada, edtQtUnd})
        zeroWhenEmpty(c, "QT_ESTOQUE_FISCAL");

    cbUnidade->OnChange = PrecosChained(cbUnidade->OnChange, [this] { cbUnidadeChange(cbUnidade); });
    // Writes the combo's text to the row on leaving it, so a unit typed by hand is stored as well
    // as one picked from the list.
    cbUnidade->OnExit = PrecosChained(cbUnidade->OnExit, [this] {
        if (Editing()) tbProdutos->FieldByName(QStringLiteral("UNIDADE"))->SetAsString(cbUnidade->Text());
    });
    cbTamanhoCacamba->OnChange =
        PrecosChained(cbTamanhoCacamba->OnChange, [this] { cbTamanhoCacambaChange(cbTamanhoCacamba); });
    // Keeps the text found on entry, which edtQtUndEstoqueExit compares to tell a real change from
    // a mere visit.
    edtQtUndEstoque->OnEnter =
        PrecosChained(edtQtUndEstoque->OnEnter, [this] { unitsOnEnter_ = edtQtUndEstoque->Text(); });
    edtQtUndEstoque->OnExit = PrecosChained(edtQtUndEstoque->OnExit, [this] { edtQtUndEstoqueExit(edtQtUndEstoque); });
    edtQtUndFiscal->OnExit = PrecosChained(edtQtUndFiscal->OnExit, [this] { edtQtUndFiscalExit(edtQtUndFiscal); });
    edtVinculado->OnChange = PrecosChained(edtVinculado->OnChange, [this] {
        // The flag filters out the name that ChooseLinkedProduct writes itself. Empty text is
        // ignored as well, so clearing the edit does not open the picker.
        if (showingLinked_ || !Editing() || edtVinculado->Text().isEmpty()) return;
        ChooseLinkedProduct(edtVinculado->Text());
    });

    // The capture is evaluated before the assignment, so previous holds the old handler and not
    // this one. A null field means that the row as a whole changed, for example after scrolling;
    // otherwise it is the one field that was modified.
    dsProdutos->OnDataChange = [this, previous = dsProdutos->OnDataChange](TDataSource* s, TField* f) {
        if (previous) previous(s, f);
        if (reactionsOff_ || !tbProdutos->Active()) return;
        const QString name = f ? f->FieldName() : QString();
        // The pack count depends on these two columns alone, so changes to other single fields
        // skip it. Formats and units are left for whole-row changes.
        if (!f || name == QLatin1String("QT_ESTOQUE") || name == QLatin1String("PROD_QT_ATACADO")) ShowPacks();
        if (!f) {
            ApplyDisplayFormats();
            AlinhaUnidade();
        }
    };
    dsProdutos->OnStateChange = [this, previous = dsProdutos->OnStateChange](TDataSource* s) {
        if (previous) previous(s);
        // Acts just on the return to browsing, after a save or a cancel. Starting an edit is
        // handled by PricesAtEditStart.
        if (reactionsOff_ || !tbProdutos->Active() || tbProdutos->State() != dsBrowse) return;
        ShowPacks();
        ApplyDisplayFormats();
        AlinhaUnidade();
    };
}

// What every start of an insert or edit adds to the price-table lock: a new product's stock check
// starts from 0, an edited product's markup is worked out from its price (a negative one kept).
void TCadProdutosBasicoF::PricesAtEditStart()
{
    if (Inserting()) {
        // With 0 as the remembered stock, a first quantity of zero or more does not count as a
        // decrease.
        StockAtEdit = 0;
    } else if (Editing()) {
        auto f = [this](const char* name) { return tbProdutos->FieldByName(QString::fromLatin1(name)); };
        // The markup is derived again from cost and price, so it agrees with them even if the
        // stored percentage does not.
        f("PC_LUCRO")->SetAsFloat(PR::MarkupFromPrice(f("CUSTO")->AsFloat(), f("VL_VENDA")->AsFloat(), false));
    }
    ShowPacks();
    ApplyDisplayFormats();
    AlinhaUnidade();
}

// ---- Price-table takeover ------------------------------------------------------------------

// The price rows of the product shown; a new product's rows take the key it will be saved under.
// Afterwards the lowest row (apart from the box barcode's) becomes the price and the lowest of the
// box barcode's the wholesale price, each saved at once with the product's promotion cleared.
void TCadProdutosBasicoF::btnTabelaPrecoClick()
{
    if (!tbProdutos->Active()) return;
    if (tbProdutos->State() == dsBrowse) {
        if (tbProdutos->IsEmpty()) return;
        // The takeover writes to the row, so a product that is merely being browsed is put in edit
        // first.
        btnAlterarClick(btnAlterar);
    }
    TField* key = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"));
    {
        // The price rows need a product key before the product itself has one, so a null key is
        // replaced by the previewed one.
        TcadTabelaPrecoF form(this, key->IsNull() ? PreviewedKey : key->AsInteger(), db_);
        form.ShowModal();
    }
    // The edit may not have started, or may have ended by now; writing to the fields would then
    // fail.
    if (!Editing()) return;
    // Returns the lowest price of one group of rows, or 0 when the group is empty, because the
    // minimum is then null. With rows of 10.00 and 9.50 and a box barcode row of 48.00, it gives
    // 9.50 for false and 48.00 for true. The key is read on each call, since the save between the
    // two calls can change it from null.
    auto lowest = [this](bool box) {
        const QVariant product = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull()
                                     ? QVariant(PreviewedKey)
                                     : tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value();
        const QVariant barcode = tbProdutos->FieldByName(QStringLiteral("COD_BARRAS_CAIXA"))->Value();
        // Rows without a barcode need the explicit null test: in SQL a comparison with null is
        // neither true nor false, so negating it would still leave them out.
        const QString rows =
            box ? QStringLiteral("and cad_preco.preco_barras=?")
                : QStringLiteral("and (not cad_preco.preco_barras=? or cad_preco.preco_barras is null)");
        return db_
            ->QueryValue(
                QStringLiteral("select min(cad_preco.preco_valor) from cad_preco where cad_preco.cod_produto=? ") +
                    rows,
                {product, barcode})
            .toDouble();
    };
    auto clearPromotion = [this] {
        for (const char* f : {"PROD_INICIOPROMOCAO", "PROD_VALIDADEPROMOCAO", "PROD_PROMOCAO"})
            tbProdutos->FieldByName(QString::fromLatin1(f))->Clear();
    };
    // A kit's and a container's price is never typed.
    const bool kindLocksPrice =
        Kind() == PR::kKit || (Kind() == PR::kApartment && Line() == QStringLiteral("CAÇAMBAS"));
    const double price = lowest(false);
    // A price taken from the table locks the edit, so that the two cannot drift apart. Without
    // one, typing is allowed again unless the kind forbids it.
    if (price > 0) {
        tbProdutos->FieldByName(QStringLiteral("VL_VENDA"))->SetAsFloat(price);
        clearPromotion();
        PostAndEditAgain();
        edtVenda->SetEnabled(false);
    } else {
        edtVenda->SetEnabled(!kindLocksPrice);
    }
    // Checked again because the save above closes and reopens the edit, and the second takeover
    // also writes to the row.
    if (!Editing()) return;
    const double boxPrice = lowest(true);
    if (boxPrice > 0) {
        tbProdutos->FieldByName(QStringLiteral("PROD_VLVENDA_ATACADO"))->SetAsFloat(boxPrice);
        clearPromotion();
        PostAndEditAgain();
        edtVlAtacado->SetEnabled(false);
        // The second save went through StartEditing again, so the lock from the first takeover is
        // repeated.
        if (price > 0) edtVenda->SetEnabled(false);
    } else {
        edtVlAtacado->SetEnabled(true);
    }
}

// Saves the row through the product's save rules and goes on editing it; the remembered stock stays.
void TCadProdutosBasicoF::PostAndEditAgain()
{
    // The stock from the start of the user's edit is carried over the save. If it was 10 and the
    // user typed 8 before opening the price table, the decrease check still compares with 10 and
    // not with the 8 just posted.
    const double remembered = StockAtEdit;
    tbProdutos->Post();
    tbProdutos->Edit();
    StartEditing();
    StockAtEdit = remembered;
}

// ---- Packs and the stock check -------------------------------------------------------------

void TCadProdutosBasicoF::ShowPacks()
{
    // With no row there is nothing to read, so 0 is shown. A new row in an empty table is still
    // calculated, because it is being edited.
    if (tbProdutos->IsEmpty() && !Editing()) {
        edtEstoqConju->SetText(QStringLiteral("0"));
        return;
    }
    edtEstoqConju->SetText(
        QString::number(PR::PacksOfStock(tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat(),
                                         tbProdutos->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->AsFloat())));
}

// Commits the typed quantity, compares it with StockAtEdit and keeps ESTOQUE_PESO in step with the
// result.
void TCadProdutosBasicoF::StockDecreaseCheck()
{
    if (!Editing()) return;
    edtQtde->UpdateRecord();
    TField* stock = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"));
    // A null stock is stored as 0 before the weight is worked out. A stock of 8 at 0.5 per unit
    // gives a weight of 4.
    auto weigh = [this, stock] {
        if (stock->IsNull()) stock->SetAsFloat(0);
        tbProdutos->FieldByName(QStringLiteral("ESTOQUE_PESO"))
            ->SetAsFloat(stock->AsFloat() * tbProdutos->FieldByName(QStringLiteral("PESO_UNIDADE"))->AsFloat());
    };
    // The order matters: the keypad opens just for a user without the right and after a real
    // decrease. If it returns true, the remembered stock is put back, so 8 typed over 10 becomes
    // 10 again.
    if (!settings_.StockDecreaseRight && PR::StockDecreased(stock->AsFloat(), StockAtEdit) &&
        PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_QTDE"), QStringLiteral("ESTOQUE MENOR"))) {
        stock->SetAsFloat(StockAtEdit);
        // The weight is worked out after the stock is restored, so that it matches the restored
        // quantity.
        weigh();
        return;
    }
    weigh();
}

// ---- Units ---------------------------------------------------------------------------------

void TCadProdutosBasicoF::AlinhaUnidade()
{
    if (!tbProdutos->Active()) return;
    const bool editing = Editing();
    const QString chosen = cbUnidade->Text();
    // During an edit the combo's text decides, since the row gets the unit on leaving the combo;
    // while browsing, the stored unit does. The metre layout exists just during an edit, so saved
    // hardware in KG is shown without it.
    const bool metres = editing && chosen == QLatin1String("KG") && Line() == kHardwareLine;
    const bool inUse = (editing && (chosen == QLatin1String("L") || metres)) ||
                       (!editing && !tbProdutos->IsEmpty() &&
                        tbProdutos->FieldByName(QStringLiteral("UNIDADE"))->AsString() == QLatin1String("L"));
    TField* perUnit = tbProdutos->FieldByName(QStringLiteral("QT_UND"));
    if (!inUse) {
        for (TControl* c : std::initializer_list<TControl*>{lblQtUndEstoque, edtQtUndEstoque, lblQtUndFiscal,
                                                            edtQtUndFiscal, lblTamBarra, edtTamBarra})
            c->SetVisible(false);
        LayoutNameWidth(Kind() == PR::kApartment);
        // A unit without conversion counts one to one. A null reads as 0 and is set to 1 too, and
        // the comparison avoids writing to a row that already holds 1.
        if (editing && perUnit->AsFloat() != 1) perUnit->SetAsFloat(1);
        lblQtUnd->SetEnabled(false);
        edtQtUnd->SetEnabled(false);
        return;
    }
    lblQtUnd->SetCaption(chosen == QLatin1String("L") || !editing ? QStringLiteral("LT por UND")
                                                                  : QStringLiteral("Peso de 1M"));
    lblQtUnd->SetEnabled(editing);
    edtQtUnd->SetEnabled(editing);
    // The factor starts at 1 so that the counts below have something to divide by.
    if (editing && perUnit->IsNull()) perUnit->SetAsFloat(1);
    if (metres) {
        ShowField(lblQtUndFiscal, false);
        ShowField(edtQtUndFiscal, false);
        lblTamBarra->SetCaption(QStringLiteral("T.Barra"));
        ShowField(lblTamBarra, true);
        ShowField(edtTamBarra, true);
        ShowField(lblQtUndEstoque, true);
        ShowField(edtQtUndEstoque, true);
    } else {
        for (TControl* c :
             std::initializer_list<TControl*>{lblQtUndEstoque, edtQtUndEstoque, lblQtUndFiscal, edtQtUndFiscal})
            ShowField(c, true);
        edtQtUndEstoque->SetWidth(51);
        edtQtUndFiscal->SetWidth(51);
        lblTamBarra->SetVisible(false);
        edtTamBarra->SetVisible(false);
    }
    // Runs after the fields above are shown or hidden, as the early return above also does after
    // hiding them.
    LayoutNameWidth(Kind() == PR::kApartment);
    const double quantity = perUnit->AsFloat();
    // Stops a division by zero or by a negative factor. The counts then keep the texts they had.
    if (!(quantity > 0)) return;
    const double stock = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
    const double fiscal = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE_FISCAL"))->AsFloat();
    if (metres) {
        lblQtUndEstoque->SetCaption(QStringLiteral("Qtd.Estoq.Metros"));
        // QT_UND is the weight of one metre here: 30 kilos at 0.5 each make 60 metres.
        edtQtUndEstoque->SetText(PR::MetresText(stock / quantity));
    } else {
        lblQtUndEstoque->SetCaption(QStringLiteral("Qt.Und."));
        edtQtUndEstoque->SetText(QString::number(PR::WholeUnits(stock, quantity), 'f', 0));
    }
    edtQtUndFiscal->SetText(QString::number(PR::WholeUnits(fiscal, quantity), 'f', 0));
}

void TCadProdutosBasicoF::edtQtUndEstoqueExit(TObject*)
{
    // Without the comparison, a mere visit could change the stock. With a stock of 105 and 20 per
    // unit the edit shows the whole number 5, and storing that back would turn 105 into 100.
    if (edtQtUndEstoque->Text() == unitsOnEnter_ || !Editing()) return;
    if (edtQtUndEstoque->Text().trimmed().isEmpty()) edtQtUndEstoque->SetText(QStringLiteral("0"));
    // The new text becomes the reference, so leaving the edit again without typing does nothing.
    unitsOnEnter_ = edtQtUndEstoque->Text();
    const double units = rtl::StrToFloat(edtQtUndEstoque->Text().trimmed()); // not a number: the stock stays
    // The reverse of the count shown by AlinhaUnidade: 5 units of 20 litres store a stock of 100.
    tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))
        ->SetAsFloat(units * tbProdutos->FieldByName(QStringLiteral("QT_UND"))->AsFloat());
}

void TCadProdutosBasicoF::edtQtUndFiscalExit(TObject*)
{
    // Blank text becomes 0 before the conversion, which raises an error on text that is not a
    // number.
    if (edtQtUndFiscal->Text().trimmed().isEmpty()) edtQtUndFiscal->SetText(QStringLiteral("0"));
    if (!Editing()) return;
    const double units = rtl::StrToFloat(edtQtUndFiscal->Text().trimmed());
    tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE_FISCAL"))
        ->SetAsFloat(units * tbProdutos->FieldByName(QStringLiteral("QT_UND"))->AsFloat());
}

void TCadProdutosBasicoF::cbUnidadeChange(TObject*)
{
    const QString description = PR::UnitDescription(cbUnidade->Text());
    // An unknown unit leaves the previous description in the bar.
    if (!description.isEmpty()) StatusBar1->SetPanelText(0, description);
    if (!reactionsOff_) AlinhaUnidade();
}

void TCadProdutosBasicoF::cbTamanhoCacambaChange(TObject*)
{
    // The label tells which role its field has at the moment. The name is replaced just while the
    // label reads Tamanho, so other kinds of product keep theirs.
    if (!Editing() || lblRamal->Caption() != QLatin1String("Tamanho")) return;
    const QString name = PR::ContainerName(cbTamanhoCacamba->Text());
    if (!name.isEmpty()) tbProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->SetAsString(name);
}

// ---- Linked product and display formats ----------------------------------------------------

void TCadProdutosBasicoF::ChooseLinkedProduct(const QString& text)
{
    // -1 stands for no choice, so a product with code 0 would still be accepted.
    int chosen = -1;
    QString name;
    {
        TcadBuscaProdutoF picker(this, db_);
        picker.chkDemais->SetChecked(true);
        picker.chkAcabado->SetChecked(false);
        picker.chkUsoConsumo->SetChecked(false);
        // An in-process product starts the search with in-process products unticked, so its own
        // kind is not offered at first.
        if (Kind() == PR::kInProcess) picker.chkEmProcesso->SetChecked(false);
        picker.SetSearchText(text);
        picker.ShowModal();
        // The result is copied out before the block ends, because the picker is destroyed there.
        chosen = picker.ProductCode;
        name = picker.ProductName;
    }
    if (chosen >= 0) {
        // The code is set before the text, because the handler chained ahead of this one still
        // runs on the text change and should find the new link.
        LinkedProductCode = chosen;
        // SetText fires OnChange, which would open the picker again with the chosen name. The
        // flag's earlier value is restored instead of false, so a caller that had already set it
        // stays covered.
        const bool off = std::exchange(showingLinked_, true);
        edtVinculado->SetText(name);
        showingLinked_ = off;
    } else {
        edtVinculado->SetText(QString()); // emptied: the quantities go back as without a link
    }
}

void TCadProdutosBasicoF::ApplyDisplayFormats()
{
    if (tbProdutos->IsEmpty() && !Editing()) return;
    const std::pair<const char*, TDBEdit*> columns[] = {
        {"QT_ESTOQUE", edtQtde}, {"CUSTO", edtCusto}, {"VL_VENDA", edtVenda}};
    for (const auto& [column, edit] : columns) {
        TField* f = tbProdutos->FieldByName(QString::fromLatin1(column));
        // Prices and cost use the money rule; the stock column gets the limit of five decimals.
        const PR::TDisplayFormats formats =
            PR::DisplayFormatsFor(f->AsFloat(), QLatin1String(column) != QLatin1String("QT_ESTOQUE"));
        // Leaves the column alone when both formats already fit, so the edit is not rebound
        // without need on every row change.
        if (f->DisplayFormat == formats.Display && f->EditFormat == formats.Edit) continue;
        f->DisplayFormat = formats.Display;
        f->EditFormat = formats.Edit;
        // Assigning the same column again rebinds the edit, since a changed format alone does not
        // redraw the text.
        edit->SetDataField(edit->DataField()); // shown again in the new format
    }
}
