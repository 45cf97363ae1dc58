/*
 * Edits nutrition tables in CAD_NUTRICIONAL, with a small picker form to choose an existing one.
 * The picker hands back a code in Codigo, Carrega fills the entries from that row, and Calcula
 * passes them through the display rules and writes the results back. Editando and CodigoAtual
 * decide whether saving updates a row or inserts a new one, and Novo resets them. Saving refuses a
 * table whose values all match another row, and puts the saved code into ProductRow when that is
 * set and being edited.
 */
#include "catalog/cadNutricionalU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

using namespace nutricional;

namespace {

// Indexed by TNutrient, like kNutriColumns, edtQtde and edtVD, so the order must stay that of the
// enum. The accented texts are UTF-8 and need fromUtf8.
const char* const kNutriCaptions[NutrientCount] = {
    "Carboidratos (g)............:",     "Proteínas (g)..................:", "Gorduras Totais (g)........:",
    "Gorduras Saturadas (g)..:",         "Gorduras Trans (g)........:",      "Fibra Alimentar (g).........:",
    "Sódio (mg)......................:",
};
// Same order as the enum. The SQL in btnSalvarClick writes these columns out again as p9 to p15
// and must keep that order too.
const char* const kNutriColumns[NutrientCount] = {
    "NUTRICIONAL_CARBOIDRATOS",    "NUTRICIONAL_PROTEINAS",
    "NUTRICIONAL_GORDURAS_TOTAIS", "NUTRICIONAL_GORDURAS_SATURADAS",
    "NUTRICIONAL_GORDURAS_TRANS",  "NUTRICIONAL_FIBRA",
    "NUTRICIONAL_SODIO",
};

TLabel* NutriLabel(QWidget* parent, const QString& caption, int left, int top)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetBounds(left, top, 220, 18);
    return l;
}

TFlatEdit* NutriEdit(QWidget* parent, const QString& name, Tmiravtipo kind, int left, int top, int width)
{
    auto* e = new TFlatEdit(parent);
    e->SetName(name);
    e->SetMirav_Tipo(kind);
    e->SetBounds(left, top, width, 22);
    return e;
}

// A typed number, or nothing when the entry is empty.
bool NutriNumber(TFlatEdit* e, double& value)
{
    const QString t = e->Text().trimmed();
    // value is left untouched here, so callers that go on to use it set it to 0 first.
    if (t.isEmpty()) return false;
    // Points are dropped as thousands separators: "1.250" reads as 1250. Text that is not a number
    // gives 0 and still counts as an entry.
    value = rtl::StrToFloatDef(QString(t).remove(QLatin1Char('.')), 0);
    return true;
}

// A text that is not in the list gives index -1, which leaves the list without a selection.
void NutriSelect(TComboBox* list, const QString& stored) { list->SetItemIndex(list->Items().IndexOf(stored)); }

} // namespace

// ---- Picker ---------------------------------------------------------------------------------

TpesqNutricionalF::TpesqNutricionalF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("pesqNutricionalF"));
    SetCaption(QStringLiteral("Localiza - pesqNutricionalF"));
    SetClientSize(460, 360);
    SetPosition(poScreenCenter);
    // The form sees keys before the focused grid does, so Enter and Escape work while the grid has
    // the focus.
    SetKeyPreview(true);

    qryNutricional = new TQuery(db ? db : dadosF->Dados);
    qryNutricional->SQL.Add(
        QStringLiteral("select cad_nutricional.nutricional_codigo,cad_nutricional.nutricional_descricao"));
    qryNutricional->SQL.Add(QStringLiteral("from cad_nutricional"));
    qryNutricional->SQL.Add(QStringLiteral("order by 2"));
    dsNutricional = new TDataSource(qryNutricional);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 444, 300);
    DBGrid1->SetDataSource(dsNutricional);
    DBGrid1->AddColumn(QStringLiteral("NUTRICIONAL_CODIGO"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("NUTRICIONAL_DESCRICAO"), QStringLiteral("Descrição"), 340);
    DBGrid1->SetReadOnly(true);
    // The whole row is highlighted and no cell editor opens, so the grid serves only for choosing.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);

    btnSelecionar = new TButton(this);
    btnSelecionar->SetName(QStringLiteral("btnSelecionar"));
    btnSelecionar->SetCaption(QStringLiteral("Selecionar"));
    btnSelecionar->SetBounds(332, 318, 120, 32);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            // Clearing the key keeps the focused control from acting on it as well.
            k = 0;
            btnSelecionarClick(this);
        } else if (k == VK_ESCAPE) {
            k = 0;
            // Escape leaves Codigo at the 0 set by FormShow, which the caller reads as nothing
            // chosen.
            SetModalResult(mrCancel);
            Close();
        }
    };
    btnSelecionar->OnClick = [this](TObject* s) { btnSelecionarClick(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { btnSelecionarClick(s); };
    DoCreate();
}

TpesqNutricionalF::~TpesqNutricionalF()
{
    // The data source goes first because it refers to the query.
    delete dsNutricional;
    delete qryNutricional;
}

void TpesqNutricionalF::FormShow(TObject*)
{
    // Each show starts with no choice and reads the list again, so a reused picker cannot return
    // an earlier code.
    Codigo = 0;
    qryNutricional->Close();
    qryNutricional->Open();
    DBGrid1->SetFocus();
}

void TpesqNutricionalF::btnSelecionarClick(TObject*)
{
    if (qryNutricional->Active() && !qryNutricional->IsEmpty()) {
        const int code = qryNutricional->FieldByName(QStringLiteral("NUTRICIONAL_CODIGO"))->AsInteger();
        if (code > 0) Codigo = code;
    }
    // An empty list also closes with mrOk, with Codigo still 0. The caller therefore has to test
    // Codigo and not the modal result.
    SetModalResult(mrOk);
    Close();
}

// ---- Screen ---------------------------------------------------------------------------------

TcadNutricionalF::TcadNutricionalF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadNutricionalF"));
    SetCaption(QStringLiteral("Tabela Nutricional - cadNutricionalF"));
    SetClientSize(820, 470);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    NutriLabel(this, QStringLiteral("Código:"), 10, 12);
    edtCodigo = NutriEdit(this, QStringLiteral("edtCodigo"), Tmiravtipo::Numero, 190, 10, 50);
    edtCodigo->SetMaxLength(2);
    btnBusca = new TButton(this);
    btnBusca->SetName(QStringLiteral("btnBusca"));
    btnBusca->SetCaption(QStringLiteral("Busca"));
    btnBusca->SetBounds(246, 8, 70, 26);
    NutriLabel(this, QStringLiteral("Descrição:"), 10, 42);
    edtDescricao = NutriEdit(this, QStringLiteral("edtDescricao"), Tmiravtipo::Texto, 190, 40, 320);
    edtDescricao->SetMaxLength(100);

    NutriLabel(this, QStringLiteral("Porção de:"), 10, 72);
    edtPorcao = NutriEdit(this, QStringLiteral("edtPorcao"), Tmiravtipo::Numero, 190, 70, 50);
    edtPorcao->SetMaxLength(3);
    auto list = [this](const QString& name, const QStringList& items, int left, int top, int width) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        // Only listed texts can be chosen, so what is saved from a list can be found in it again
        // when the row is loaded.
        c->SetStyle(csDropDownList);
        for (const QString& s : items) c->Items().Add(s);
        c->SetBounds(left, top, width, 22);
        return c;
    };
    cbPorcaoUn = list(QStringLiteral("cbPorcaoUn"), PortionUnits(), 246, 70, 60);
    NutriLabel(this, QStringLiteral("Equivalente a:"), 10, 102);
    edtParte = NutriEdit(this, QStringLiteral("edtParte"), Tmiravtipo::Numero, 190, 100, 50);
    edtParte->SetMaxLength(2);
    cbParteDecimal = list(QStringLiteral("cbParteDecimal"), Fractions(), 246, 100, 90);
    cbMedidaCaseira = list(QStringLiteral("cbMedidaCaseira"), HouseholdMeasures(), 342, 100, 168);

    NutriLabel(this, QStringLiteral("Valor Energético (kcal=kj):"), 10, 142);
    edtKcal = NutriEdit(this, QStringLiteral("edtKcal"), Tmiravtipo::Numero, 190, 140, 60);
    edtKcal->SetMaxLength(4);
    edtKJ = NutriEdit(this, QStringLiteral("edtKJ"), Tmiravtipo::Numero, 256, 140, 60);
    edtVDKcal = NutriEdit(this, QStringLiteral("edtVDKcal"), Tmiravtipo::Numero, 322, 140, 50);
    // Both are results written by Calcula, so they are read-only and skipped by Tab.
    for (TFlatEdit* e : {edtKJ, edtVDKcal}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    auto* vd = new TLabel(this);
    vd->SetCaption(QStringLiteral("%VD(*)"));
    vd->SetBounds(322, 122, 60, 18);
    // i is the TNutrient value, which ties caption, amount and percentage on one line. Lines are
    // 30 apart: Carboidratos at 170, Sodio, with i = 6, at 350.
    for (int i = 0; i < NutrientCount; ++i) {
        const int top = 170 + i * 30;
        NutriLabel(this, QString::fromUtf8(kNutriCaptions[i]), 10, top + 2);
        edtQtde[i] = NutriEdit(this, QStringLiteral("edtQtde%1").arg(i), Tmiravtipo::Moeda, 190, top, 80);
        edtQtde[i]->SetMirav_Casasdecimais(1);
        edtVD[i] = NutriEdit(this, QStringLiteral("edtVD%1").arg(i), Tmiravtipo::Texto, 322, top, 50);
        edtVD[i]->SetReadOnly(true);
        edtVD[i]->SetTabStop(false);
    }

    // The daily values of the labelling rules, as fixed captions.
    auto* panel = new TPanel(this);
    panel->SetName(QStringLiteral("pnlValoresDiarios"));
    panel->SetBounds(530, 10, 280, 390);
    // These captions are not built from Rule or Energy. A limit changed there has to be changed
    // here as well.
    const QStringList daily = {QStringLiteral("VALORES DIÁRIOS MÁXIMOS  -  ANVISA"),
                               QString(),
                               QStringLiteral("Valor Energético 2.000 kcal"),
                               QStringLiteral("Valor Energético 8400 kJ"),
                               QStringLiteral("Carboidratos 300g"),
                               QStringLiteral("Proteínas 75g"),
                               QStringLiteral("Gorduras Totais 55g"),
                               QStringLiteral("Gorduras Saturadas 22g"),
                               QStringLiteral("Gorduras Trans *Não Definido"),
                               QStringLiteral("Fibra Alimentar 25g"),
                               QStringLiteral("Sódio 2400mg"),
                               QString(),
                               QStringLiteral("Valor energético até 4 kcal: 0."),
                               QStringLiteral("Acima de 10: número inteiro."),
                               QStringLiteral("Abaixo de 10: uma casa decimal."),
                               QStringLiteral("Quantidades não significativas: 0.")};
    for (int i = 0; i < daily.size(); ++i) {
        auto* l = new TLabel(panel);
        l->SetCaption(daily[i]);
        l->SetBounds(10, 8 + i * 22, 262, 18);
    }

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 420, 120, 34});
    };
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), 10);
    btnNovo = button(QStringLiteral("btnNovo"), QStringLiteral("Novo"), 136);
    btnRemover = button(QStringLiteral("btnRemover"), QStringLiteral("Remover"), 262);
    // Both buttons stay off until Carrega loads a row, as there is nothing to remove or to leave
    // before that.
    btnNovo->SetEnabled(false);
    btnRemover->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    btnBusca->OnClick = [this](TObject* s) { btnBuscaClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnRemover->OnClick = [this](TObject* s) { btnRemoverClick(s); };
    edtCodigo->OnEnter = [this](TObject* s) { edtCodigoEnter(s); };
    edtCodigo->OnExit = [this](TObject* s) { edtCodigoExit(s); };
    // Leaving any input recalculates the whole table, so an entry is rounded and capped only once
    // the user has finished typing in it.
    edtKcal->OnExit = [this](TObject*) { Calcula(); };
    for (TFlatEdit* e : edtQtde) e->OnExit = [this](TObject*) { Calcula(); };
    // Enter and Escape walk the lists forwards and back.
    auto walk = [](TComboBox* box, TControl* next, TControl* back) {
        // next and back are captured by value, because the handler runs long after walk has
        // returned.
        box->OnKeyDown = [next, back](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) {
                key = 0;
                next->SetFocus();
            } else if (key == VK_ESCAPE) {
                key = 0;
                back->SetFocus();
            }
        };
    };
    // The second argument is where Enter goes and the third where Escape goes: from cbPorcaoUn to
    // edtParte or back to edtPorcao.
    walk(cbPorcaoUn, edtParte, edtPorcao);
    walk(cbParteDecimal, cbMedidaCaseira, edtParte);
    walk(cbMedidaCaseira, edtKcal, cbParteDecimal);
    DoCreate();
    // Comes after all the entries exist, since Limpa writes to each of them and through Calcula to
    // the result fields.
    Limpa();
}

TcadNutricionalF::~TcadNutricionalF() = default;

void TcadNutricionalF::FormShow(TObject*)
{
    // Puts a proposed number into edtCodigo; an insert works out its own number when saving.
    ProximoCodigo();
    edtDescricao->SetFocus();
}

void TcadNutricionalF::ProximoCodigo()
{
    // coalesce turns the null maximum of an empty table into 0, so the first proposal is 1; with 7
    // as the highest code it is 8.
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select cast(coalesce(max(cad_nutricional.nutricional_codigo),0)+1 as double precision) "
                             "as total from cad_nutricional"));
    q.Open();
    edtCodigo->SetText(QString::number(q.FieldByName(QStringLiteral("TOTAL"))->AsInteger()));
}

// Empties the entries only. The code, Editando and CodigoAtual stay as they are, so a caller that
// wants a new row must reset those itself, as btnNovoClick does.
void TcadNutricionalF::Limpa()
{
    edtDescricao->SetText(QString());
    edtPorcao->SetText(QString());
    edtParte->SetText(QString());
    // Index -1 means no choice, which is saved as null.
    for (TComboBox* c : {cbPorcaoUn, cbParteDecimal, cbMedidaCaseira}) c->SetItemIndex(-1);
    edtKcal->SetText(QStringLiteral("00"));
    for (TFlatEdit* e : edtQtde) e->SetText(QStringLiteral("0,0"));
    // Fills the kJ and percentage fields to match the zeros just written.
    Calcula();
}

// Reads the entries, applies the rules and writes the results over what was typed, so the entries
// hold the rounded and capped values that are later saved. An amount of 12.6 in Carboidratos
// becomes 13 with 4 percent. An empty entry counts as 0 and comes back as "00" or "0,0", so after
// a run neither kcal nor any amount is empty.
void TcadNutricionalF::Calcula()
{
    double kcal = 0;
    NutriNumber(edtKcal, kcal);
    const TEnergyResult energy = Energy(kcal);
    edtKcal->SetText(energy.KcalText);
    edtKJ->SetText(QString::number(energy.KJ));
    edtVDKcal->SetText(QString::number(energy.Percent));
    for (int i = 0; i < NutrientCount; ++i) {
        // Must be reset for each nutrient: NutriNumber does not write to it when the entry is
        // empty.
        double amount = 0;
        NutriNumber(edtQtde[i], amount);
        const TNutrientResult r = Nutrient(TNutrient(i), amount);
        edtQtde[i]->SetText(r.Text);
        edtVD[i]->SetText(r.PercentText);
    }
}

// Keeps the text on entry so that edtCodigoExit can tell a changed code from a mere pass through
// the field.
void TcadNutricionalF::edtCodigoEnter(TObject*) { codeOnEnter_ = edtCodigo->Text(); }

void TcadNutricionalF::edtCodigoExit(TObject*)
{
    // Only a changed code opens the picker; the row to load is then the one chosen there.
    if (edtCodigo->Text() != codeOnEnter_) btnBuscaClick(edtCodigo);
}

void TcadNutricionalF::btnBuscaClick(TObject*)
{
    CodigoAtual = -1;
    TpesqNutricionalF pesq(this, db_);
    // ShowModal returns once the picker has closed. pesq lives until the end of this method, so
    // Codigo can still be read.
    pesq.ShowModal();
    if (pesq.Codigo > 0) Carrega(pesq.Codigo);
}

// Loads one row and switches the screen to editing: Editando makes saving an UPDATE, and
// CodigoAtual names the row that saving and removing act on.
void TcadNutricionalF::Carrega(int codigo)
{
    CodigoAtual = codigo;
    Editando = true;
    btnNovo->SetEnabled(true);
    btnRemover->SetEnabled(true);
    TQuery q(db_);
    q.SQL.Add(
        QStringLiteral("SELECT NUTRICIONAL_CODIGO,NUTRICIONAL_DESCRICAO,NUTRICIONAL_PORCAO,NUTRICIONAL_PORCAO_UN,"));
    q.SQL.Add(QStringLiteral(
        "NUTRICIONAL_PARTE,NUTRICIONAL_PARTE_DECIMAL,NUTRICIONAL_MEDIDA_CASEIRA,NUTRICIONAL_VALORENERGETICO,"));
    q.SQL.Add(QStringLiteral(
        "NUTRICIONAL_CARBOIDRATOS,NUTRICIONAL_PROTEINAS,NUTRICIONAL_GORDURAS_TOTAIS,NUTRICIONAL_GORDURAS_SATURADAS,"));
    q.SQL.Add(QStringLiteral("NUTRICIONAL_GORDURAS_TRANS,NUTRICIONAL_FIBRA,NUTRICIONAL_SODIO FROM CAD_NUTRICIONAL"));
    q.SQL.Add(QStringLiteral("WHERE NUTRICIONAL_CODIGO=:p1"));
    q.ParamByName(QStringLiteral("p1")).SetAsInteger(codigo);
    q.Open();
    if (q.IsEmpty()) return;
    auto text = [&q](const char* column) {
        TField* f = q.FieldByName(QLatin1String(column));
        // A null column becomes an empty text. For cbParteDecimal that matches its first, empty
        // item; the other two lists have no such item and end up without a selection.
        return f->IsNull() ? QString() : f->AsString();
    };
    auto number = [&q](const char* column) {
        TField* f = q.FieldByName(QLatin1String(column));
        // One decimal at most, as in the entries; a null stays empty until Calcula below turns it
        // into zero.
        return f->IsNull() ? QString() : rtl::FormatFloat(QStringLiteral("0.0"), f->AsFloat());
    };
    edtCodigo->SetText(QString::number(codigo));
    // The code was set by the program, not typed. Without this, leaving the field would look like
    // a change and open the picker again.
    codeOnEnter_ = edtCodigo->Text();
    edtDescricao->SetText(text("NUTRICIONAL_DESCRICAO"));
    edtPorcao->SetText(text("NUTRICIONAL_PORCAO"));
    NutriSelect(cbPorcaoUn, text("NUTRICIONAL_PORCAO_UN"));
    edtParte->SetText(text("NUTRICIONAL_PARTE"));
    NutriSelect(cbParteDecimal, text("NUTRICIONAL_PARTE_DECIMAL"));
    NutriSelect(cbMedidaCaseira, text("NUTRICIONAL_MEDIDA_CASEIRA"));
    const TField* kcal = q.FieldByName(QStringLiteral("NUTRICIONAL_VALORENERGETICO"));
    // Energy is shown without decimals: a stored 150.4 appears as 150.
    edtKcal->SetText(kcal->IsNull() ? QString() : QString::number(rtl::Round(kcal->AsFloat())));
    for (int i = 0; i < NutrientCount; ++i) edtQtde[i]->SetText(number(kNutriColumns[i]));
    // Applies the current limits to the stored values and fills the kJ and percentage fields,
    // which are not read from the table.
    Calcula();
}

void TcadNutricionalF::btnSalvarClick(TObject*)
{
    // A description made only of spaces counts as missing.
    if (edtDescricao->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar a descrição!"), mtWarning, {mbOK});
        edtDescricao->SetFocus();
        return;
    }
    // Run again before binding so that the saved values are the rounded and capped ones, even if
    // the entry last typed in has not been left yet.
    Calcula();
    // Each entry bound by type; an empty one stays a typed null, which equals nothing.
    auto bindAll = [this](TQuery& q, bool withDescription) {
        auto integer = [&q](const QString& name, TFlatEdit* e) {
            TParam& p = q.ParamByName(name);
            p.SetDataType(ftInteger);
            double v = 0;
            if (NutriNumber(e, v)) p.SetAsInteger(int(v));
            else p.Clear();
        };
        auto choice = [&q](const QString& name, TComboBox* c) {
            TParam& p = q.ParamByName(name);
            p.SetDataType(ftString);
            // The empty first item of cbParteDecimal is saved as null, the same as no choice.
            if (c->ItemIndex() >= 0 && !c->Text().isEmpty()) p.SetAsString(c->Text());
            else p.Clear();
        };
        auto real = [&q](const QString& name, TFlatEdit* e) {
            TParam& p = q.ParamByName(name);
            p.SetDataType(ftFloat);
            double v = 0;
            if (NutriNumber(e, v)) p.SetAsFloat(v);
            else p.Clear();
        };
        // The duplicate query has no p2, as the description takes no part in the comparison; it is
        // bound only for the UPDATE and the INSERT.
        if (withDescription) q.ParamByName(QStringLiteral("p2")).SetAsString(edtDescricao->Text().trimmed());
        integer(QStringLiteral("p3"), edtPorcao);
        choice(QStringLiteral("p4"), cbPorcaoUn);
        integer(QStringLiteral("p5"), edtParte);
        choice(QStringLiteral("p6"), cbParteDecimal);
        choice(QStringLiteral("p7"), cbMedidaCaseira);
        real(QStringLiteral("p8"), edtKcal);
        // i = 0 binds p9, the carbohydrates, and i = 6 binds p15, the sodium.
        for (int i = 0; i < NutrientCount; ++i) real(QStringLiteral("p%1").arg(9 + i), edtQtde[i]);
    };

    // Looks for another row with the same portion, measures and amounts, whatever its description.
    // Every comparison must hold, so a single null among p3 to p7, such as no fraction chosen,
    // means that no row is found and the save goes on.
    TQuery dup(db_);
    dup.SQL.Add(QStringLiteral("SELECT NUTRICIONAL_CODIGO FROM CAD_NUTRICIONAL"));
    dup.SQL.Add(QStringLiteral("WHERE "));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_PORCAO=:p3 and"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_PORCAO_UN=:p4 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_PARTE=:p5 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_PARTE_DECIMAL=:p6 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_MEDIDA_CASEIRA=:p7 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_VALORENERGETICO=:p8 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_CARBOIDRATOS=:p9 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_PROTEINAS=:p10 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_GORDURAS_TOTAIS=:p11 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_GORDURAS_SATURADAS=:p12 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_GORDURAS_TRANS=:p13 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_FIBRA=:p14 AND"));
    dup.SQL.Add(QStringLiteral("NUTRICIONAL_SODIO=:p15"));
    // The row being edited is no duplicate of itself: a change of the description alone saves.
    if (Editando) dup.SQL.Add(QStringLiteral("AND NUTRICIONAL_CODIGO<>:p1"));
    bindAll(dup, false);
    // p1 is in the text only while editing, so it is bound under the same condition.
    if (Editando) dup.ParamByName(QStringLiteral("p1")).SetAsInteger(CodigoAtual);
    dup.Open();
    if (!dup.IsEmpty()) {
        MessageDlg(QStringLiteral("Informações nutricionais ja existentes!"), mtWarning, {mbOK});
        return;
    }
    dup.Close();

    int codigo = CodigoAtual;
    TQuery w(db_);
    if (Editando) {
        w.SQL.Add(QStringLiteral("UPDATE CAD_NUTRICIONAL SET"));
        w.SQL.Add(QStringLiteral("NUTRICIONAL_DESCRICAO=:p2,NUTRICIONAL_PORCAO=:p3,NUTRICIONAL_PORCAO_UN=:p4,"));
        w.SQL.Add(
            QStringLiteral("NUTRICIONAL_PARTE=:p5,NUTRICIONAL_PARTE_DECIMAL=:p6,NUTRICIONAL_MEDIDA_CASEIRA=:p7,"));
        w.SQL.Add(
            QStringLiteral("NUTRICIONAL_VALORENERGETICO=:p8,NUTRICIONAL_CARBOIDRATOS=:p9,NUTRICIONAL_PROTEINAS=:p10,"));
        w.SQL.Add(QStringLiteral("NUTRICIONAL_GORDURAS_TOTAIS=:p11,NUTRICIONAL_GORDURAS_SATURADAS=:p12,"));
        w.SQL.Add(QStringLiteral("NUTRICIONAL_GORDURAS_TRANS=:p13,NUTRICIONAL_FIBRA=:p14,NUTRICIONAL_SODIO=:p15"));
        w.SQL.Add(QStringLiteral("WHERE (NUTRICIONAL_CODIGO=:p1)"));
    } else {
        // A new row takes the highest code plus one at this moment, not the number shown in
        // edtCodigo. On an empty table the null maximum reads as 0 and the code is 1.
        codigo = db_->QueryValue(QStringLiteral("select max(NUTRICIONAL_CODIGO) from cad_nutricional")).toInt() + 1;
        w.SQL.Add(QStringLiteral("INSERT INTO CAD_NUTRICIONAL"));
        w.SQL.Add(
            QStringLiteral("(NUTRICIONAL_CODIGO,NUTRICIONAL_DESCRICAO,NUTRICIONAL_PORCAO,NUTRICIONAL_PORCAO_UN,"));
        w.SQL.Add(QStringLiteral(
            "NUTRICIONAL_PARTE,NUTRICIONAL_PARTE_DECIMAL,NUTRICIONAL_MEDIDA_CASEIRA,NUTRICIONAL_VALORENERGETICO,"));
        w.SQL.Add(QStringLiteral("NUTRICIONAL_CARBOIDRATOS,NUTRICIONAL_PROTEINAS,NUTRICIONAL_GORDURAS_TOTAIS,"));
        w.SQL.Add(QStringLiteral(
            "NUTRICIONAL_GORDURAS_SATURADAS,NUTRICIONAL_GORDURAS_TRANS,NUTRICIONAL_FIBRA,NUTRICIONAL_SODIO)"));
        // The parameters follow the column list above position by position; a column added to the
        // list needs its parameter at the same place.
        w.SQL.Add(QStringLiteral("VALUES (:p1,:p2,:p3,:p4,:p5,:p6,:p7,:p8,:p9,:p10,:p11,:p12,:p13,:p14,:p15)"));
    }
    // UPDATE and INSERT use the same parameter number for the same column, so one routine binds
    // both. Only p1, the code, is set separately.
    bindAll(w, true);
    w.ParamByName(QStringLiteral("p1")).SetAsInteger(codigo);
    w.ExecSQL();

    // Links the saved table to the product row, but only if that row is already being inserted or
    // edited, since a dataset's fields cannot be written in other states. The row is not posted
    // here, so the link is kept only when its owner posts it.
    if (ProductRow && (ProductRow->State() == dsInsert || ProductRow->State() == dsEdit))
        ProductRow->FieldByName(QStringLiteral("NUTRICIONAL_CODIGO"))->SetAsInteger(codigo);

    Limpa();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    // mrOk is set only after a finished save; the early returns above leave the form open with the
    // entries intact.
    SetModalResult(mrOk);
    Close();
}

void TcadNutricionalF::btnNovoClick(TObject*)
{
    btnRemover->SetEnabled(false);
    // Both are reset so that the next save inserts a row and btnRemoverClick finds nothing to
    // remove.
    Editando = false;
    CodigoAtual = -1;
    Limpa();
    ProximoCodigo();
    // The proposed number becomes the reference text, so passing through the code field does not
    // open the picker.
    codeOnEnter_ = edtCodigo->Text();
    edtDescricao->SetFocus();
}

void TcadNutricionalF::btnRemoverClick(TObject*)
{
    // Removing needs a loaded row; codes start at 1, and -1 stands for none.
    if (!Editando || CodigoAtual < 1) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja remover?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Both statements run under this guard, and Commit is reached only when neither has thrown, so
    // products do not lose their link while the table stays.
    TTransactionGuard guard(db_, QStringLiteral("remover tabela nutricional"));
    TQuery q(db_);
    // Products that use this table are unlinked first, so that none refers to a deleted code.
    q.SQL.Add(QStringLiteral("update produtos set produtos.nutricional_codigo=null where "));
    q.SQL.Add(QStringLiteral("produtos.nutricional_codigo=:pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(CodigoAtual);
    q.ExecSQL();
    // The query object is reused: the old text is cleared before the DELETE is added, and the
    // parameter is bound again for the new text.
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("DELETE FROM CAD_NUTRICIONAL WHERE"));
    q.SQL.Add(QStringLiteral("NUTRICIONAL_CODIGO=:pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(CodigoAtual);
    q.ExecSQL();
    guard.Commit();
    CodigoAtual = -1;
    // Returns the screen to a blank new entry with a fresh number, so the deleted values cannot be
    // saved as an update of a row that no longer exists.
    btnNovoClick(this);
    MessageDlg(QStringLiteral("Removido com Sucesso!"), mtInformation, {mbOK});
}
