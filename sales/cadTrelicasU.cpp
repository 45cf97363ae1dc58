/*
 * Shows the column calculator and carries texts between its fields and col_, the TColuna on which
 * the TrelicasRules steps work. A typed change follows one path: Le copies the input fields into
 * col_, a step recomputes it, and Mostra writes the results back. The writing_ and lookup_ flags
 * keep those writes and an open product search from setting off the change handlers again. Showing
 * the form starts a one-shot timer that loads a stored column, if the sale is altering one, and
 * recomputes it. Saving hands the figures to the sale screen as pairs of column name and value,
 * and closing calls DropColumnEdit on that screen.
 */
#include "sales/cadTrelicasU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadBuscaProdutoU.h"
#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"

#include <memory>

TcadTrelicasF* cadTrelicasF = nullptr;

namespace TR = TrelicasRules;

namespace {

// Pads to two digits, as the field and database column names need: 3 gives "03", 10 gives "10".
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void PoeTexto(TFlatEdit* e, const QString& text)
{
    if (e->Text() == text) return;
    e->SetText(text);
    if (e->ReadOnly()) e->setCursorPosition(0); // long results show their start
}

// Writes a whole number column from a shown text.
void GravaInteiro(std::vector<std::pair<QString, QVariant>>& t, const QString& column, const QString& text)
{
    t.emplace_back(column, static_cast<int>(rtl::Round(TR::Num(text))));
}

} // namespace

// Creates the controls in code, wires the handlers and shows the starting texts of col_; no stored
// column is read yet, which waits for Timer1. Without arguments it works on the global sale form
// and the shared database.
TcadTrelicasF::TcadTrelicasF(QWidget* owner, TcadVendaF* sale, TDatabase* db)
    : TForm(owner), sale_(SaleScreen::Of(sale ? sale : cadVendaF)), db_(db ? db : dadosF->Dados)
{
    cadTrelicasF = this;
    SetName(QStringLiteral("cadTrelicasF"));
    SetCaption(QStringLiteral("Cálculo de Valor de Colunas"));
    SetPosition(poMainFormCenter);
    SetColor(kCor);

    auto label = [](QWidget* parent, const QString& text, int left, int top, int width = 0) {
        return vcl::MakeLabel(parent, text, {left, top, width ? width : int(12 + 7 * text.size()), 18});
    };
    auto edit = [](QWidget* parent, const QString& name, Tmiravtipo kind, int decimals, int left, int top, int width,
                   bool readOnly) {
        auto* e = new TFlatEdit(parent);
        e->SetName(name);
        e->SetMirav_Tipo(kind);
        if (kind == Tmiravtipo::Moeda) e->SetMirav_Casasdecimais(decimals);
        if (kind == Tmiravtipo::Texto && !readOnly) e->SetCharCase(ecUpperCase);
        e->SetBounds(left, top, width, 22);
        if (readOnly) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
        }
        return e;
    };
    auto result = [&](const QString& name, int left, int top, int width) {
        return edit(this, name, Tmiravtipo::Texto, 0, left, top, width, true);
    };

    // ---- Top area ----
    label(this, QStringLiteral("Markup:"), 8, 12);
    FlatEdit11 = edit(this, QStringLiteral("FlatEdit11"), Tmiravtipo::Moeda, 2, 70, 8, 70, false);
    label(this, QStringLiteral("%"), 144, 12);
    label(this, QStringLiteral("Tipos de Vergalhões:"), 170, 12);
    FlatEdit2 = result(QStringLiteral("FlatEdit2"), 318, 8, 36);
    FlatEdit2->SetEnabled(false);
    label(this, QStringLiteral("Tipos de Estribo:"), 370, 12);
    FlatEdit159 = result(QStringLiteral("FlatEdit159"), 494, 8, 36);
    FlatEdit159->SetEnabled(false);
    label(this, QStringLiteral("Descrição:"), 8, 42);
    FlatEdit3 = edit(this, QStringLiteral("FlatEdit3"), Tmiravtipo::Texto, 0, 90, 38, 440, false);
    suiProgressBar1 = new TProgressBar(this);
    suiProgressBar1->SetName(QStringLiteral("suiProgressBar1"));
    suiProgressBar1->SetMin(0);
    // The last position of a load: 1 at the start, 2 once the stored figures are shown, 3 to 12
    // for the bar products, 13 to 22 for the stirrup products and 23 to 26 from Recalcula.
    suiProgressBar1->SetMax(26);
    suiProgressBar1->SetBounds(550, 8, 450, 22);

    label(this, QStringLiteral("Vergalhões Usados"), 8, 72);
    label(this, QStringLiteral("M"), 8, 96);
    FlatEdit23 = result(QStringLiteral("FlatEdit23"), 24, 92, 80);
    label(this, QStringLiteral("K"), 110, 96);
    FlatEdit24 = result(QStringLiteral("FlatEdit24"), 124, 92, 110);
    label(this, QStringLiteral("R$"), 240, 96);
    FlatEdit25 = result(QStringLiteral("FlatEdit25"), 262, 92, 80);

    label(this, QStringLiteral("Estribos Usados"), 360, 72);
    label(this, QStringLiteral("M"), 360, 96);
    FlatEdit26 = result(QStringLiteral("FlatEdit26"), 376, 92, 80);
    label(this, QStringLiteral("K"), 462, 96);
    FlatEdit27 = result(QStringLiteral("FlatEdit27"), 476, 92, 110);
    label(this, QStringLiteral("UN"), 592, 96);
    FlatEdit29 = result(QStringLiteral("FlatEdit29"), 616, 92, 50);
    label(this, QStringLiteral("R$"), 672, 96);
    FlatEdit28 = result(QStringLiteral("FlatEdit28"), 694, 92, 80);

    label(this, QStringLiteral("Arame Usado"), 8, 124);
    label(this, QStringLiteral("M"), 8, 146);
    FlatEdit7 = result(QStringLiteral("FlatEdit7"), 24, 142, 80);
    label(this, QStringLiteral("K"), 110, 146);
    FlatEdit8 = result(QStringLiteral("FlatEdit8"), 124, 142, 110);
    label(this, QStringLiteral("R$"), 240, 146);
    FlatEdit9 = result(QStringLiteral("FlatEdit9"), 262, 142, 80);

    label(this, QStringLiteral("Peso da Coluna"), 790, 40);
    label(this, QStringLiteral("K"), 790, 64);
    FlatEdit37 = result(QStringLiteral("FlatEdit37"), 806, 60, 190);
    label(this, QStringLiteral("Valor Final"), 790, 92);
    label(this, QStringLiteral("R$"), 790, 116);
    FlatEdit30 = result(QStringLiteral("FlatEdit30"), 814, 112, 182);

    suiButton44 = new TButton(this);
    suiButton44->SetName(QStringLiteral("suiButton44"));
    suiButton44->SetCaption(QStringLiteral("Cadastro de Produtos"));
    suiButton44->SetBounds(380, 138, 180, 28);
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("F4 - SALVAR"));
    FlatButton1->SetBounds(580, 138, 180, 28);

    suiPageControl1 = new TPageControl(this);
    suiPageControl1->SetName(QStringLiteral("suiPageControl1"));
    suiPageControl1->SetBounds(4, 176, 1004, 456);
    suiTabSheet1 = new TTabSheet(suiPageControl1);
    suiTabSheet1->SetName(QStringLiteral("suiTabSheet1"));
    suiTabSheet1->SetCaption(QStringLiteral("Vergalhões"));
    suiTabSheet2 = new TTabSheet(suiPageControl1);
    suiTabSheet2->SetName(QStringLiteral("suiTabSheet2"));
    suiTabSheet2->SetCaption(QStringLiteral("Estribos"));

    // ---- Tab "Vergalhões" ----
    QWidget* tv = suiTabSheet1->Widget();
    const int vHead[] = {330, 420, 475, 515, 575, 650, 715};
    const char* vHeads[] = {"Custo KG", "Pernas", "cm", "cm", "m", "%", "Valor KG"};
    for (int k = 0; k < 7; ++k) label(tv, QString::fromUtf8(vHeads[k]), vHead[k], 6);
    // Numbers behind "FlatEdit" in the names of each row's fields, in row order: row 1 has its
    // product name in FlatEdit13 and its length in FlatEdit14, row 6 in FlatEdit38 and FlatEdit39.
    // The numbering has gaps, so it cannot be computed from the row, and each table needs one
    // entry per row up to Linhas.
    static const int nomes[] = {13, 15, 17, 19, 21, 38, 40, 42, 44, 50};
    static const int dez[] = {10, 12, 36, 53, 54, 55, 56, 57, 58, 59};
    static const int cms[] = {14, 16, 18, 20, 22, 39, 41, 43, 45, 51};
    static const int valores[] = {31, 32, 33, 34, 35, 46, 47, 48, 49, 52};
    auto flat = [](int n) { return QStringLiteral("FlatEdit%1").arg(n); };
    for (int i = 0; i < TR::Linhas; ++i) {
        const int y = 28 + i * 30;
        auto& r = Verg[i];
        r.Rotulo = label(tv, QStringLiteral("Vergalhão %1:").arg(i + 1), 8, y + 4, 96);
        r.Nome = edit(tv, flat(nomes[i]), Tmiravtipo::Texto, 0, 104, y, 220, false);
        r.Custo = result(QStringLiteral("CustoVerg%1").arg(Dois(i + 1)), 0, 0, 0);
        // The result helper puts its field on the form itself, so this one is moved to the tab
        // before it gets its place in the row.
        r.Custo->setParent(tv);
        r.Custo->SetBounds(326, y, 92, 22);
        r.Pernas = edit(tv, QStringLiteral("pernas%1").arg(i + 1), Tmiravtipo::Numero, 0, 420, y, 44, false);
        label(tv, QStringLiteral("X"), 466, y + 4, 10);
        // A fixed "10" for display; Le does not read it and no length or weight uses it.
        r.Dez = edit(tv, flat(dez[i]), Tmiravtipo::Texto, 0, 478, y, 30, true);
        r.Dez->SetText(QStringLiteral("10"));
        r.Cm = edit(tv, flat(cms[i]), Tmiravtipo::Numero, 0, 515, y, 54, false);
        r.M = edit(tv, QStringLiteral("m%1").arg(i + 1), Tmiravtipo::Texto, 0, 575, y, 68, true);
        r.Pc = edit(tv, QStringLiteral("pc%1").arg(i + 1), Tmiravtipo::Texto, 0, 650, y, 60, true);
        r.ValorKg = edit(tv, flat(valores[i]), Tmiravtipo::Texto, 0, 715, y, 90, true);
        label(tv, QStringLiteral("R$"), 810, y + 4, 24);
    }
    label(tv, QStringLiteral("Arame:"), 8, 338);
    FlatEdit4 = edit(tv, QStringLiteral("FlatEdit4"), Tmiravtipo::Texto, 0, 104, 334, 220, false);
    label(tv, QStringLiteral("M:"), 330, 338);
    FlatEdit5 = edit(tv, QStringLiteral("FlatEdit5"), Tmiravtipo::Moeda, 2, 350, 334, 66, false);
    label(tv, QStringLiteral("Custo:"), 420, 338);
    FlatEdit6 = edit(tv, QStringLiteral("FlatEdit6"), Tmiravtipo::Moeda, 2, 470, 334, 66, false);
    label(tv, QStringLiteral("Total:"), 520, 370);
    FlatEdit138 = edit(tv, QStringLiteral("FlatEdit138"), Tmiravtipo::Texto, 0, 575, 366, 68, true);

    // ---- Tab "Estribos" ----
    QWidget* te = suiTabSheet2->Widget();
    const int eHead[] = {40, 240, 282, 330, 384, 560, 600, 668, 734};
    const char* eHeads[] = {"Estribo", "Dist.", "cm", "%", "Lados (cm)", "cm", "Qtde", "Metros", "Valor KG"};
    for (int k = 0; k < 9; ++k) label(te, QString::fromUtf8(eHeads[k]), eHead[k], 6);
    for (int i = 0; i < TR::Linhas; ++i) {
        const int y = 28 + i * 30;
        const QString nn = Dois(i + 1);
        // Joins row and field code, both in two digits: the first side of row 3 is est0305. The
        // codes do not follow the screen order, as the hook is 12 and the quantity 09 although the
        // hook stands first.
        auto name = [&](int col) { return QStringLiteral("est%1%2").arg(nn, Dois(col)); };
        auto& r = Est[i];
        r.Numero = label(te, nn, 8, y + 4, 24);
        r.Numero->SetName(QStringLiteral("l%101").arg(nn));
        r.Nome = edit(te, name(1), Tmiravtipo::Texto, 0, 34, y, 200, false);
        r.Dist = edit(te, name(2), Tmiravtipo::Numero, 0, 240, y, 38, false);
        r.Cm = edit(te, name(3), Tmiravtipo::Numero, 0, 282, y, 44, false);
        r.Pc = edit(te, name(4), Tmiravtipo::Texto, 0, 330, y, 50, true);
        for (int k = 0; k < 4; ++k) {
            r.Lado[k] = edit(te, name(5 + k), Tmiravtipo::Numero, 0, 384 + k * 44, y, 34, false);
            label(te, QStringLiteral("+"), 419 + k * 44, y + 4, 8);
        }
        r.Gancho = edit(te, name(12), Tmiravtipo::Texto, 0, 560, y, 28, true);
        label(te, QStringLiteral("x"), 590, y + 4, 8);
        r.Qtde = edit(te, name(9), Tmiravtipo::Texto, 0, 600, y, 56, true);
        label(te, QStringLiteral("="), 658, y + 4, 8);
        r.M = edit(te, name(11), Tmiravtipo::Texto, 0, 668, y, 60, true);
        r.ValorKg = edit(te, name(10), Tmiravtipo::Texto, 0, 734, y, 90, true);
        r.Rs = label(te, QStringLiteral("R$"), 828, y + 4, 24);
        r.Rs->SetName(QStringLiteral("l%102").arg(nn));
    }
    label(te, QStringLiteral("Total:"), 614, 338);
    FlatEdit1 = edit(te, QStringLiteral("FlatEdit1"), Tmiravtipo::Texto, 0, 668, 334, 60, true);
    FlatEdit158 = edit(te, QStringLiteral("FlatEdit158"), Tmiravtipo::Texto, 0, 734, 334, 60, true);
    FlatEdit158->SetVisible(false);

    // Enabled by FormShow, so the loading runs from the message loop after the form has been shown
    // and its progress bar can be seen.
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    // ---- Events ----
    auto onExit = [](TFlatEdit* e, std::function<void()> run) {
        // A handler the field already has is kept and runs first, so the step reads the text as
        // that handler leaves it.
        auto previous = e->OnExit;
        e->OnExit = [previous, run](TObject* s) {
            if (previous) previous(s);
            run();
        };
    };
    for (int i = 0; i < TR::Linhas; ++i) {
        onExit(Verg[i].Pernas, [this] { Evento(TR::SaiVergalhao); });
        onExit(Verg[i].Cm, [this] { Evento(TR::SaiVergalhao); });
        onExit(Est[i].Cm, [this] { Evento(TR::SaiComprimentoEstribo); });
        onExit(Est[i].Dist, [this] { Evento(TR::SaiEstribo); });
        for (auto* l : Est[i].Lado) onExit(l, [this] { Evento(TR::SaiEstribo); });
        // Typing in a name opens the product search. Without the two flags, Mostra writing the
        // chosen name would open it once more, as would a change made while the search is still
        // running.
        Verg[i].Nome->OnChange = [this, i](TObject*) {
            if (!writing_ && !lookup_) BuscaVergalhao(i);
        };
        Est[i].Nome->OnChange = [this, i](TObject*) {
            if (!writing_ && !lookup_) BuscaEstribo(i);
        };
    }
    auto markupChange = FlatEdit11->OnChange;
    FlatEdit11->OnChange = [this, markupChange](TObject* s) {
        if (markupChange) markupChange(s);
        // Mostra also writes this field; leaving here then keeps a refresh from starting another
        // recalculation inside itself.
        if (writing_) return;
        Le();
        TR::MudaMarkup(col_, FlatEdit11->Text());
        Mostra();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    suiButton44->OnClick = [this](TObject* s) { suiButton44Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiPageControl1->OnChange = [this](TObject* s) { suiPageControl1Change(s); };
    OnKeyDown = [this](TObject* s, Word& key, TShiftState) {
        if (key == VK_F4) {
            key = 0;
            FlatButton1Click(s);
        }
    };
    // Lets the form see F4 before the focused field does.
    SetKeyPreview(true);

    SetClientSize(1012, 636);
    // Fills the fields with the defaults of col_, such as 4 legs per bar row, before the form is
    // announced as created.
    Mostra();
    DoCreate();
}

TcadTrelicasF::~TcadTrelicasF()
{
    // A newer form may have taken over the global pointer; clearing it then would cut that form
    // off.
    if (cadTrelicasF == this) cadTrelicasF = nullptr;
}

// Copies just the fields a user types into. Markup is left out because MudaMarkup compares the new
// text with col_.Markup: had Le stored it first, the two would be equal and nothing would be
// recomputed. Product names come from the search or the stored column instead.
void TcadTrelicasF::Le()
{
    col_.Descricao = FlatEdit3->Text();
    for (int i = 0; i < TR::Linhas; ++i) {
        col_.V[i].Pernas = Verg[i].Pernas->Text();
        col_.V[i].Cm = Verg[i].Cm->Text();
        col_.E[i].Dist = Est[i].Dist->Text();
        col_.E[i].Cm = Est[i].Cm->Text();
        for (int k = 0; k < 4; ++k) col_.E[i].Lado[k] = Est[i].Lado[k]->Text();
    }
}

void TcadTrelicasF::Mostra()
{
    // The earlier state is put back at the end, so a refresh called while writing_ is already set
    // does not clear it too soon.
    const bool was = writing_;
    writing_ = true;
    PoeTexto(FlatEdit3, col_.Descricao);
    PoeTexto(FlatEdit11, col_.Markup);
    PoeTexto(FlatEdit2, col_.TpVergalhao);
    PoeTexto(FlatEdit159, col_.TpEstribo);
    PoeTexto(FlatEdit138, col_.TotalVergalhao);
    PoeTexto(FlatEdit23, col_.VergM);
    PoeTexto(FlatEdit24, col_.VergK);
    PoeTexto(FlatEdit25, col_.VergR);
    PoeTexto(FlatEdit158, col_.TotalCm);
    PoeTexto(FlatEdit1, col_.TotalEstribo);
    PoeTexto(FlatEdit26, col_.EstM);
    PoeTexto(FlatEdit27, col_.EstK);
    PoeTexto(FlatEdit29, col_.EstUN);
    PoeTexto(FlatEdit28, col_.EstR);
    PoeTexto(FlatEdit37, col_.Peso);
    PoeTexto(FlatEdit30, col_.Valor);
    for (int i = 0; i < TR::Linhas; ++i) {
        const auto& v = col_.V[i];
        auto& rv = Verg[i];
        PoeTexto(rv.Nome, v.Nome);
        PoeTexto(rv.Custo, v.Custo);
        PoeTexto(rv.Pernas, v.Pernas);
        PoeTexto(rv.Cm, v.Cm);
        PoeTexto(rv.M, v.M);
        PoeTexto(rv.Pc, v.Pc);
        PoeTexto(rv.ValorKg, v.ValorKg);
        const auto& e = col_.E[i];
        auto& re = Est[i];
        PoeTexto(re.Nome, e.Nome);
        PoeTexto(re.Dist, e.Dist);
        PoeTexto(re.Cm, e.Cm);
        PoeTexto(re.Pc, e.Pc);
        for (int k = 0; k < 4; ++k) PoeTexto(re.Lado[k], e.Lado[k]);
        PoeTexto(re.Gancho, e.Gancho);
        PoeTexto(re.Qtde, e.Qtde);
        PoeTexto(re.M, e.M);
        PoeTexto(re.ValorKg, e.ValorKg);
    }
    writing_ = was;
}

// Reading comes first: without it the step would work on old texts, and Mostra would then
// overwrite what was just typed.
void TcadTrelicasF::Evento(void (*step)(TR::TColuna&))
{
    Le();
    step(col_);
    Mostra();
}

void TcadTrelicasF::FormShow(TObject*) { Timer1->SetEnabled(true); }

void TcadTrelicasF::Timer1Timer(TObject*)
{
    // Makes the timer fire once per showing; left enabled, it would load the column again and
    // throw away typed changes.
    Timer1->SetEnabled(false);
    suiProgressBar1->SetVisible(true);
    suiProgressBar1->SetPosition(1);
    // Without a sale screen or a column being altered, the defaults stay and the form starts a new
    // column.
    if (const std::optional<QVariantMap> row = sale_ ? sale_->ColumnInAlteration() : std::nullopt) Carrega(*row);
    TR::Recalcula(col_, [this](int step) {
        Mostra();
        suiProgressBar1->SetPosition(step);
    });
    Mostra();
    suiTabSheet1->SetColor(kCor);
    suiTabSheet2->SetColor(kCor);
    suiProgressBar1->SetVisible(false);
}

// The stored figures go straight into col_, with no reactions; Timer1Timer recomputes the
// dependent texts afterwards through Recalcula. A column that is absent from the map or null reads
// as 0.
void TcadTrelicasF::Carrega(const QVariantMap& t)
{
    auto num = [&t](const QString& column) { return t.value(column).toDouble(); };
    auto whole = [&](const QString& column) { return QString::number(static_cast<int>(rtl::Round(num(column)))); };
    col_.Descricao = t.value(QStringLiteral("COLUNAS_DESCRICAO")).toString();
    col_.Peso = rtl::FormatFloat(QStringLiteral("###,###,######0.000000"), num(QStringLiteral("COLUNAS_PESO")));
    col_.VergM = rtl::FormatFloat(QStringLiteral("0.00"), num(QStringLiteral("COLUNAS_TAMANVERGA")));
    col_.EstM = rtl::FormatFloat(QStringLiteral("0.0000"), num(QStringLiteral("COLUNAS_TAMANESTRIBO")));
    // Has to be in place before the products below, because SomaCustoVergalhao and
    // SomaCustoEstribo apply it to each cost.
    col_.Markup = rtl::FormatFloat(QStringLiteral("0.00"), num(QStringLiteral("COLUNAS_MARKUP")));
    col_.Valor = rtl::FormatFloat(QStringLiteral("0.00"), num(QStringLiteral("COLUNAS_VALOR")));
    col_.TpVergalhao = whole(QStringLiteral("COLUNAS_TPVERGALHAO"));
    col_.TpEstribo = whole(QStringLiteral("COLUNAS_TPESTRIBO"));
    for (int i = 0; i < TR::Linhas; ++i) {
        const QString nn = Dois(i + 1);
        col_.V[i].Cm = whole(QStringLiteral("COLUNAS_CM%1V").arg(nn));
        col_.V[i].Pernas = whole(QStringLiteral("COLUNAS_PERNAS%1V").arg(nn));
        col_.E[i].Dist = whole(QStringLiteral("COLUNAS_DIST%1E").arg(nn));
        col_.E[i].Cm = whole(QStringLiteral("COLUNAS_CM%1E").arg(nn));
        for (int k = 0; k < 4; ++k) col_.E[i].Lado[k] = whole(QStringLiteral("COLUNAS_LADO%1_%2").arg(nn).arg(k + 1));
    }
    Mostra();
    suiProgressBar1->SetPosition(2);
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("select produtos.nome_produto,produtos.QT_UND,produtos.CUSTO from produtos "
                                 "where produtos.cod_produto=:pProduto"));
    // Serves bar and stirrup rows alike, as both have P and Nome. A code of 0 or less leaves the
    // row without a product, and it borrows from row 1.
    auto produto = [&](const QString& column, auto& row) {
        const int code = t.value(column).toInt();
        if (code <= 0) return false;
        q.Close();
        q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(code);
        q.Open();
        const bool found = !q.IsEmpty();
        // A code that is not found is kept with zero weight and cost. Since the code is above 0,
        // the row counts as having its own product and weighs nothing instead of borrowing from
        // row 1.
        row.P = TR::Produto(code, found ? q.Fields(1)->AsFloat() : 0, found ? q.Fields(2)->AsFloat() : 0);
        row.Nome = found ? q.Fields(0)->AsString() : QString();
        return true;
    };
    for (int i = 0; i < TR::Linhas; ++i) {
        if (produto(QStringLiteral("VERGALHAO%1").arg(Dois(i + 1)), col_.V[i])) TR::SomaCustoVergalhao(col_, i);
        Mostra();
        suiProgressBar1->SetPosition(3 + i);
    }
    for (int i = 0; i < TR::Linhas; ++i) {
        if (produto(QStringLiteral("ESTRIBO%1").arg(Dois(i + 1)), col_.E[i])) TR::SomaCustoEstribo(col_, i);
        Mostra();
        suiProgressBar1->SetPosition(13 + i);
    }
}

namespace {

// The chosen product with the kilograms per metre and the cost of the lookup's current row (or,
// when the choice was made otherwise, of the product itself).
std::optional<TR::TrussRowProduct> Escolhido(TcadBuscaProdutoF& look, TDatabase* db, QString& name)
{
    // A negative code means the search ended without a choice, which the callers pass on as a
    // cancelled row.
    if (look.ProductCode < 0) return std::nullopt;
    name = look.ProductName;
    TQuery* q = look.qryBusca;
    // The result row is used only if it belongs to the chosen product, since the cursor may stand
    // on another one; otherwise the figures are queried by code.
    if (q->Active() && !q->IsEmpty() && q->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger() == look.ProductCode)
        return TR::Produto(look.ProductCode, q->FieldByName(QStringLiteral("QT_UND"))->AsFloat(),
                           q->FieldByName(QStringLiteral("CUSTO"))->AsFloat());
    TQuery p(db);
    p.SQL.SetText(
        QStringLiteral("select produtos.QT_UND,produtos.CUSTO from produtos where produtos.cod_produto=:pProduto"));
    p.ParamByName(QStringLiteral("pProduto")).SetAsInteger(look.ProductCode);
    p.Open();
    // An unknown product still returns its code, with zeros, and so differs from a cancelled
    // search.
    if (p.IsEmpty()) return TR::Produto(look.ProductCode, 0, 0);
    return TR::Produto(look.ProductCode, p.Fields(0)->AsFloat(), p.Fields(1)->AsFloat());
}

// Sets the flag for its own lifetime and clears it on each way out, an exception included. It
// writes false rather than the earlier value, so two guards on one flag must not be nested; the
// name handlers test lookup_ before they start a search.
struct TLookupGuard {
    bool& flag;
    explicit TLookupGuard(bool& f) : flag(f) { flag = true; }
    ~TLookupGuard() { flag = false; }
};

} // namespace

// Runs the product search for one bar row and puts the outcome through ProdutoVergalhao. The guard
// lasts to the end of the method, so it also covers Mostra and the change of focus.
void TcadTrelicasF::BuscaVergalhao(int row)
{
    TLookupGuard guard(lookup_);
    Le();
    col_.V[row].P = {};
    QString name;
    std::optional<TR::TrussRowProduct> chosen;
    {
        // The search form lives just in this block: Escolhido must read its result before it is
        // destroyed, and it is gone by the time the focus moves.
        auto look = std::make_unique<TcadBuscaProdutoF>(nullptr, db_);
        look->SetSearchText(Verg[row].Nome->Text());
        look->ShowModal();
        chosen = Escolhido(*look, db_, name);
    }
    TR::ProdutoVergalhao(col_, row, chosen, name);
    Mostra();
    Verg[row].Pernas->SetFocus();
}

// Same course as for a bar row; the focus ends on the spacing, which the save demands from a row
// with a product.
void TcadTrelicasF::BuscaEstribo(int row)
{
    TLookupGuard guard(lookup_);
    Le();
    col_.E[row].P = {};
    QString name;
    std::optional<TR::TrussRowProduct> chosen;
    {
        auto look = std::make_unique<TcadBuscaProdutoF>(nullptr, db_);
        look->SetSearchText(Est[row].Nome->Text());
        look->ShowModal();
        chosen = Escolhido(*look, db_, name);
    }
    TR::ProdutoEstribo(col_, row, chosen, name);
    Mostra();
    Est[row].Dist->SetFocus();
}

void TcadTrelicasF::suiButton44Click(TObject*)
{
    auto search = std::make_unique<TConsultaPrecoF>(nullptr, db_);
    // Nothing is taken back from this form, so the column stays as it was.
    search->BrowseMode = true;
    search->ShowModal();
}

void TcadTrelicasF::suiPageControl1Change(TObject*)
{
    if (suiPageControl1->ActivePage() == suiTabSheet2) Est[0].Nome->SetFocus();
    else Verg[0].Nome->SetFocus();
}

// Returns true once the column is handed over and the form told to close, false when a stirrup row
// with a product has no spacing, in which case the form stays open at that row.
bool TcadTrelicasF::FlatButton1Click(TObject*)
{
    Le();
    const int missing = TR::EstriboSemDistancia(col_);
    if (missing >= 0) {
        MessageDlg(QStringLiteral("Favor informar a distância do estribo ") + Dois(missing + 1) + QStringLiteral("!"),
                   mtWarning, {mbOK});
        Est[missing].Dist->SetFocus();
        return false;
    }
    // The totals are read back from their shown texts, so the stored numbers carry the same
    // decimals as the screen: a weight shown as "7,404000" is stored as 7.404.
    std::vector<std::pair<QString, QVariant>> t{{QStringLiteral("COLUNAS_DESCRICAO"), col_.Descricao},
                                                {QStringLiteral("COLUNAS_PESO"), TR::Num(col_.Peso)},
                                                {QStringLiteral("COLUNAS_TAMANVERGA"), TR::Num(col_.VergM)},
                                                {QStringLiteral("COLUNAS_TAMANESTRIBO"), TR::Num(col_.EstM)},
                                                {QStringLiteral("COLUNAS_MARKUP"), TR::Num(col_.Markup)},
                                                {QStringLiteral("COLUNAS_VALOR"), TR::Num(col_.Valor)}};
    GravaInteiro(t, QStringLiteral("COLUNAS_TPVERGALHAO"), col_.TpVergalhao);
    GravaInteiro(t, QStringLiteral("COLUNAS_TPESTRIBO"), col_.TpEstribo);
    // V at the end of a name marks the bar rows and E the stirrup rows, so the lengths of row 1 go
    // to COLUNAS_CM01V and COLUNAS_CM01E.
    for (int i = 0; i < TR::Linhas; ++i)
        GravaInteiro(t, QStringLiteral("COLUNAS_CM%1V").arg(Dois(i + 1)), col_.V[i].Cm);
    for (int i = 0; i < TR::Linhas; ++i)
        GravaInteiro(t, QStringLiteral("COLUNAS_PERNAS%1V").arg(Dois(i + 1)), col_.V[i].Pernas);
    for (int i = 0; i < TR::Linhas; ++i)
        GravaInteiro(t, QStringLiteral("COLUNAS_DIST%1E").arg(Dois(i + 1)), col_.E[i].Dist);
    for (int i = 0; i < TR::Linhas; ++i)
        GravaInteiro(t, QStringLiteral("COLUNAS_CM%1E").arg(Dois(i + 1)), col_.E[i].Cm);
    for (int i = 0; i < TR::Linhas; ++i)
        for (int k = 0; k < 4; ++k)
            GravaInteiro(t, QStringLiteral("COLUNAS_LADO%1_%2").arg(Dois(i + 1)).arg(k + 1), col_.E[i].Lado[k]);
    // A row without a product of its own keeps no code from an earlier save.
    auto code = [](const TR::TrussRowProduct& p) { return p.ProductCode > 0 ? QVariant(p.ProductCode) : QVariant(); };
    // A null code reads back as 0 in Carrega, which treats it as no product.
    for (int i = 0; i < TR::Linhas; ++i)
        t.emplace_back(QStringLiteral("VERGALHAO%1").arg(Dois(i + 1)), code(col_.V[i].P));
    for (int i = 0; i < TR::Linhas; ++i)
        t.emplace_back(QStringLiteral("ESTRIBO%1").arg(Dois(i + 1)), code(col_.E[i].P));
    // Comes before Close, because closing runs FormClose and with it DropColumnEdit on the sale
    // screen.
    sale_->StoreColumn(t);
    Close();
    return true;
}

void TcadTrelicasF::FormClose(TObject*, TCloseAction&)
{
    // Runs for a saved and an abandoned column alike; sale_ may be null here when the form has no
    // sale screen.
    if (sale_) sale_->DropColumnEdit();
}
