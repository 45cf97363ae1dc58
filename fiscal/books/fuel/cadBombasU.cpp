/*
 * Maintains tanks, pumps, nozzles and pump seals on one form, as four sections that share the same
 * record of query, grid, buttons, fields and state. A section is in Browse, Insert or Edit;
 * scrolling copies the current row into the fields only in Browse, and StateChanged derives what
 * is enabled from the state. Nozzles and seals depend on the selected pump, so their queries are
 * reopened whenever the pump row is copied. Saving and deleting go through cadLMCRules, whose
 * faults come back as a message and a field to focus. The queries open on the first paint, not in
 * the constructor.
 */
#include "fiscal/books/fuel/cadBombasU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QStyle>

using cadLMCRules::TFocus;

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");
// Stands for "no date" in the date fields, both when a row has none and when a section is cleared.
const QString kBlankDate = QStringLiteral("  /  /  ");

void Warn(const QString& text) { MessageDlg(text, mtWarning, {mbOK}, kAtencao); }
void Inform(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, kAtencao); }
// Only the OK button gives true; any other result leaves the row alone.
bool ConfirmDelete()
{
    return MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbOK, mbNo}, kAtencao,
                      {{mbOK, QStringLiteral("OK")}, {mbNo, QStringLiteral("Não")}}) == mrOk;
}

// Accepts a null field as well as a null value, so CopyRow can use it unchanged when there is no
// current row.
QString Text(TField* f) { return f && !f->IsNull() ? f->AsString().trimmed() : QString(); }
QString DateText(TField* f)
{
    // A missing field, a null value and a stored 0 all show as the blank date; a 0 would otherwise
    // be formatted as the day a TDateTime counts from.
    if (!f || f->IsNull()) return kBlankDate;
    return f->AsDateTime() == 0 ? kBlankDate : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

TFlatEdit* Edit(QWidget* parent, const char* name, Tmiravtipo kind, vcl::TBounds b)
{
    auto* e = vcl::Make<TFlatEdit>(parent, QLatin1String(name), b);
    e->SetMirav_Tipo(kind);
    // Whole numbers only: tank, pump and nozzle numbers, litres and counters are typed without
    // decimals.
    if (kind == Tmiravtipo::Numero) e->SetMirav_Casasdecimais(0);
    return e;
}

TComboBox* Combo(QWidget* parent, const char* name, vcl::TBounds b)
{
    auto* c = new TComboBox(parent);
    c->SetName(QLatin1String(name));
    c->SetStyle(csDropDownList);
    c->SetBounds(b.left, b.top, b.width, b.height);
    return c;
}

} // namespace

// Without a db argument the data module must already exist, because its database is taken here.
// The order below matters: queries first, then Make to bind them to the sections, then the fields
// that join those sections, and last the first StateChanged, which touches all of them.
TcadBombasF::TcadBombasF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBombasF"));
    SetCaption(QStringLiteral("Bombas / Tanques / Bicos"));
    SetClientSize(1000, 640);
    SetPosition(poScreenCenter);

    qryProdutos = new TQuery(db_);
    qryProdutos->SQL.Add(QStringLiteral("SELECT COD_PRODUTO, NOME_PRODUTO AS DESCRICAO FROM PRODUTOS WHERE STATUS = "
                                        "'ATIVO' AND GERA_LMC = 'S' ORDER BY NOME_PRODUTO"));

    auto group = [this](const QString& caption, vcl::TBounds b) {
        auto* g = new TGroupBox(this);
        g->SetCaption(caption);
        g->SetBounds(b.left, b.top, b.width, b.height);
        return g;
    };
    GroupTanques = group(QStringLiteral("Tanques"), {8, 8, 488, 300});
    GroupBombas = group(QStringLiteral("Bombas "), {504, 8, 488, 300});
    GroupBicos = group(QStringLiteral("Bicos"), {8, 316, 488, 316});
    GroupLacres = group(QStringLiteral("Lacres da Bomba"), {504, 316, 488, 316});

    qryTanques = new TQuery(db_);
    qryTanques->SQL.Add(QStringLiteral("SELECT TANQUES_CODIGO, TANQUES_CAPACIDADE, TANQUES_DATAINICIAL, "
                                       "TANQUES_SALDOINICIAL FROM CAD_TANQUES ORDER BY TANQUES_CODIGO"));
    qryBombas = new TQuery(db_);
    qryBombas->SQL.Add(QStringLiteral("SELECT BOMBAS_CODIGO, BOMBAS_FABRICANTE, BOMBAS_MODELO, BOMBAS_MEDICAO, "
                                      "BOMBAS_SERIE FROM CAD_BOMBAS ORDER BY BOMBAS_CODIGO"));
    qryBicos = new TQuery(db_);
    qryBicos->SQL.Add(QStringLiteral("SELECT BICOS_CODIGO, BOMBAS_CODIGO, TANQUES_CODIGO, COD_PRODUTO, "
                                     "BICOS_CONTADOR, BICOS_DATAINICIAL FROM CAD_BICOS WHERE BOMBAS_CODIGO = :pBomba "
                                     "ORDER BY BICOS_CODIGO"));
    // The selected columns are declared before the lookup field, which needs COD_PRODUTO among
    // them as its key. The lookup shows the product's name in the grid while the row itself holds
    // only the code.
    for (const char* f :
         {"BICOS_CODIGO", "BOMBAS_CODIGO", "TANQUES_CODIGO", "COD_PRODUTO", "BICOS_CONTADOR", "BICOS_DATAINICIAL"})
        qryBicos->AddField(QLatin1String(f));
    qryBicos->AddLookupField(QStringLiteral("NOME_PRODUTO"), qryProdutos, QStringLiteral("COD_PRODUTO"),
                             QStringLiteral("COD_PRODUTO"), QStringLiteral("DESCRICAO"), ftString, 150);
    qryLacres = new TQuery(db_);
    qryLacres->SQL.Add(QStringLiteral("SELECT LACRES_CODIGO, BOMBAS_CODIGO, LACRES_NUMERO, LACRES_DATA FROM CAD_LACRES "
                                      "WHERE BOMBAS_CODIGO = :pBomba ORDER BY LACRES_NUMERO"));
    // The pump parameter is bound again at every opening, so closing and reopening these two
    // queries is all it takes to follow the selected pump. With no pump selected the parameter is
    // 0.
    for (TQuery* q : {qryBicos, qryLacres})
        q->BeforeOpen = [this](TDataSet* d) {
            static_cast<TQuery*>(d)->ParamByName(QStringLiteral("pBomba")).SetAsInteger(SelectedPump());
        };

    Make(Tanques, GroupTanques, qryTanques, QStringLiteral("TANQUES_CODIGO"), 150);
    Make(Bombas, GroupBombas, qryBombas, QStringLiteral("BOMBAS_CODIGO"), 150);
    Make(Bicos, GroupBicos, qryBicos, QStringLiteral("BICOS_CODIGO"), 150);
    Make(Lacres, GroupLacres, qryLacres, QStringLiteral("LACRES_CODIGO"), 150);
    // The grids, and further down the buttons, get a second name here; both names point to the
    // same objects that Make created in the sections.
    suiDBGrid1 = Tanques.Grid, suiDBGrid2 = Bombas.Grid, suiDBGrid3 = Bicos.Grid, suiDBGrid4 = Lacres.Grid;
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid3->SetName(QStringLiteral("suiDBGrid3"));
    suiDBGrid4->SetName(QStringLiteral("suiDBGrid4"));
    suiDBGrid1->AddColumn(QStringLiteral("TANQUES_CODIGO"), QStringLiteral("Número"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("TANQUES_CAPACIDADE"), QStringLiteral("Capacidade"), 110);
    suiDBGrid1->AddColumn(QStringLiteral("TANQUES_DATAINICIAL"), QStringLiteral("Data Inicial"), 110);
    suiDBGrid1->AddColumn(QStringLiteral("TANQUES_SALDOINICIAL"), QStringLiteral("Saldo Inicial"), 110);
    suiDBGrid2->AddColumn(QStringLiteral("BOMBAS_CODIGO"), QStringLiteral("Número"), 60);
    suiDBGrid2->AddColumn(QStringLiteral("BOMBAS_FABRICANTE"), QStringLiteral("Fabricante"), 110);
    suiDBGrid2->AddColumn(QStringLiteral("BOMBAS_MODELO"), QStringLiteral("Modelo"), 100);
    suiDBGrid2->AddColumn(QStringLiteral("BOMBAS_MEDICAO"), QStringLiteral("Medição"), 90);
    suiDBGrid2->AddColumn(QStringLiteral("BOMBAS_SERIE"), QStringLiteral("Série"), 90);
    suiDBGrid3->AddColumn(QStringLiteral("BICOS_CODIGO"), QStringLiteral("Número"), 60);
    suiDBGrid3->AddColumn(QStringLiteral("TANQUES_CODIGO"), QStringLiteral("Tanque"), 60);
    suiDBGrid3->AddColumn(QStringLiteral("BICOS_CONTADOR"), QStringLiteral("Contador Final"), 100);
    suiDBGrid3->AddColumn(QStringLiteral("BICOS_DATAINICIAL"), QStringLiteral("Data Final"), 90);
    suiDBGrid3->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Combustível"), 140);
    suiDBGrid4->AddColumn(QStringLiteral("LACRES_NUMERO"), QStringLiteral("Número do Lacre"), 220);
    suiDBGrid4->AddColumn(QStringLiteral("LACRES_DATA"), QStringLiteral("Data de Aplicação"), 200);

    // Fields: a caption above each, in the section's lower part.
    auto caption = [](TSection& s, QWidget* parent, const QString& text, int left, int top, int width = 90) {
        TLabel* l = vcl::MakeLabel(parent, text, {left, top, width, 16});
        s.Fields.push_back(l);
        return l;
    };
    auto field = [](TSection& s, QWidget* w) {
        s.Fields.push_back(w);
        return w;
    };
    const int y = 178;
    caption(Tanques, GroupTanques, QStringLiteral("Numero"), 10, y);
    FlatEdit1 = Edit(GroupTanques, "FlatEdit1", Tmiravtipo::Numero, {10, y + 18, 80, 24});
    caption(Tanques, GroupTanques, QStringLiteral("Capacidade"), 100, y);
    suiDBEdit3 = Edit(GroupTanques, "suiDBEdit3", Tmiravtipo::Numero, {100, y + 18, 100, 24});
    caption(Tanques, GroupTanques, QStringLiteral("L"), 204, y + 22, 12);
    caption(Tanques, GroupTanques, QStringLiteral("Data Inicial"), 224, y);
    FlatEdit7 = Edit(GroupTanques, "FlatEdit7", Tmiravtipo::Data, {224, y + 18, 100, 24});
    caption(Tanques, GroupTanques, QStringLiteral("Saldo Ini."), 334, y);
    FlatEdit9 = Edit(GroupTanques, "FlatEdit9", Tmiravtipo::Numero, {334, y + 18, 100, 24});
    caption(Tanques, GroupTanques, QStringLiteral("L"), 438, y + 22, 12);
    for (QWidget* w : {static_cast<QWidget*>(FlatEdit1), static_cast<QWidget*>(suiDBEdit3),
                       static_cast<QWidget*>(FlatEdit7), static_cast<QWidget*>(FlatEdit9)})
        field(Tanques, w);

    caption(Bombas, GroupBombas, QStringLiteral("Numero"), 10, y);
    FlatEdit3 = Edit(GroupBombas, "FlatEdit3", Tmiravtipo::Numero, {10, y + 18, 70, 24});
    caption(Bombas, GroupBombas, QStringLiteral("Nº Série"), 90, y);
    FlatEdit10 = Edit(GroupBombas, "FlatEdit10", Tmiravtipo::Texto, {90, y + 18, 150, 24});
    FlatEdit10->SetMaxLength(60);
    caption(Bombas, GroupBombas, QStringLiteral("Medição:"), 250, y);
    suiComboBox3 = Combo(GroupBombas, "suiComboBox3", {250, y + 18, 140, 24});
    // The order is fixed: CopyRow selects 0 for ANALÓGICO and 1 for DIGITAL by position.
    suiComboBox3->Items().Add(QStringLiteral("ANALÓGICO"));
    suiComboBox3->Items().Add(QStringLiteral("DIGITAL"));
    caption(Bombas, GroupBombas, QStringLiteral("Fabricante"), 10, y + 44);
    FlatEdit2 = Edit(GroupBombas, "FlatEdit2", Tmiravtipo::Texto, {10, y + 60, 230, 24});
    FlatEdit2->SetMaxLength(60);
    caption(Bombas, GroupBombas, QStringLiteral("Modelo:"), 250, y + 44);
    FlatEdit4 = Edit(GroupBombas, "FlatEdit4", Tmiravtipo::Texto, {250, y + 60, 230, 24});
    FlatEdit4->SetMaxLength(60);
    for (QWidget* w :
         {static_cast<QWidget*>(FlatEdit3), static_cast<QWidget*>(FlatEdit10), static_cast<QWidget*>(suiComboBox3),
          static_cast<QWidget*>(FlatEdit2), static_cast<QWidget*>(FlatEdit4)})
        field(Bombas, w);

    caption(Bicos, GroupBicos, QStringLiteral("Numero"), 10, y);
    FlatEdit6 = Edit(GroupBicos, "FlatEdit6", Tmiravtipo::Numero, {10, y + 18, 70, 24});
    caption(Bicos, GroupBicos, QStringLiteral("Tanque"), 90, y);
    suiComboBox1 = Combo(GroupBicos, "suiComboBox1", {90, y + 18, 80, 24});
    caption(Bicos, GroupBicos, QStringLiteral("Contador"), 180, y);
    FlatEdit5 = Edit(GroupBicos, "FlatEdit5", Tmiravtipo::Numero, {180, y + 18, 110, 24});
    caption(Bicos, GroupBicos, QStringLiteral("Data"), 300, y);
    FlatEdit8 = Edit(GroupBicos, "FlatEdit8", Tmiravtipo::Data, {300, y + 18, 100, 24});
    caption(Bicos, GroupBicos, QStringLiteral("Combustível:"), 10, y + 44);
    suiComboBox2 = Combo(GroupBicos, "suiComboBox2", {10, y + 60, 390, 24});
    for (QWidget* w :
         {static_cast<QWidget*>(FlatEdit6), static_cast<QWidget*>(suiComboBox1), static_cast<QWidget*>(FlatEdit5),
          static_cast<QWidget*>(FlatEdit8), static_cast<QWidget*>(suiComboBox2)})
        field(Bicos, w);

    caption(Lacres, GroupLacres, QStringLiteral("Nº Lacre:"), 10, y);
    FlatEdit11 = Edit(GroupLacres, "FlatEdit11", Tmiravtipo::Texto, {10, y + 18, 200, 24});
    FlatEdit11->SetMaxLength(20);
    caption(Lacres, GroupLacres, QStringLiteral("Data Aplicação:"), 220, y, 110);
    FlatEdit13 = Edit(GroupLacres, "FlatEdit13", Tmiravtipo::Data, {220, y + 18, 100, 24});
    field(Lacres, FlatEdit11);
    field(Lacres, FlatEdit13);

    FlatButton3 = Tanques.New, FlatButton2 = Tanques.Delete, FlatButton1 = Tanques.Edit, FlatButton12 = Tanques.Cancel,
    suiButton3 = Tanques.Save;
    FlatButton7 = Bombas.New, FlatButton6 = Bombas.Delete, FlatButton5 = Bombas.Edit, FlatButton13 = Bombas.Cancel,
    FlatButton4 = Bombas.Save;
    FlatButton11 = Bicos.New, FlatButton10 = Bicos.Delete, FlatButton9 = Bicos.Edit, FlatButton14 = Bicos.Cancel,
    FlatButton8 = Bicos.Save;
    FlatButton18 = Lacres.New, FlatButton17 = Lacres.Delete, FlatButton16 = Lacres.Edit, FlatButton19 = Lacres.Cancel,
    FlatButton15 = Lacres.Save;
    const std::pair<TButton*, const char*> names[] = {
        {FlatButton3, "FlatButton3"},   {FlatButton2, "FlatButton2"},   {FlatButton1, "FlatButton1"},
        {FlatButton12, "FlatButton12"}, {suiButton3, "suiButton3"},     {FlatButton7, "FlatButton7"},
        {FlatButton6, "FlatButton6"},   {FlatButton5, "FlatButton5"},   {FlatButton13, "FlatButton13"},
        {FlatButton4, "FlatButton4"},   {FlatButton11, "FlatButton11"}, {FlatButton10, "FlatButton10"},
        {FlatButton9, "FlatButton9"},   {FlatButton14, "FlatButton14"}, {FlatButton8, "FlatButton8"},
        {FlatButton18, "FlatButton18"}, {FlatButton17, "FlatButton17"}, {FlatButton16, "FlatButton16"},
        {FlatButton19, "FlatButton19"}, {FlatButton15, "FlatButton15"}};
    for (const auto& [b, n] : names) b->SetName(QLatin1String(n));

    // Make wires New, Edit, Cancel and Delete alike for every section; Save is wired here because
    // each section hands different fields to a different rule.
    suiButton3->OnClick = [this](TObject*) { suiButton3Click(); };
    FlatButton4->OnClick = [this](TObject*) { FlatButton4Click(); };
    FlatButton8->OnClick = [this](TObject*) { FlatButton8Click(); };
    FlatButton15->OnClick = [this](TObject*) { FlatButton15Click(); };
    for (TComboBox* c : {suiComboBox1, suiComboBox2, suiComboBox3})
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState) { ComboKeyDown(c, k); };

    OnPaint = [this](TObject*) { FormPaint(); };
    DoCreate();
    // The queries are still closed at this point, so Edit and Delete start disabled everywhere,
    // and New is disabled for nozzles and seals, as no pump is selected yet.
    for (TSection* s : {&Tanques, &Bombas, &Bicos, &Lacres}) StateChanged(*s);
}

TcadBombasF::~TcadBombasF()
{
    // All four sections are unhooked before any query goes, since the handlers reach into the
    // other sections and their controls. The grids belong to the group boxes and outlive this
    // body, so they must let go of their data source before it is deleted.
    for (TSection* s : {&Tanques, &Bombas, &Bicos, &Lacres}) {
        s->Source->OnDataChange = nullptr;
        s->Grid->SetDataSource(nullptr);
        s->Query->AfterScroll = nullptr;
        s->Query->AfterOpen = nullptr;
        delete s->Source;
    }
    delete qryLacres;
    // The nozzle query goes before qryProdutos, which its lookup field refers to.
    delete qryBicos;
    delete qryBombas;
    delete qryTanques;
    delete qryProdutos;
}

// Binds a section to its box, query and key and creates its grid and buttons. The handlers keep a
// reference to s, so it must be a section that lives as long as the form, never a local one.
TcadBombasF::TSection& TcadBombasF::Make(TSection& s, TGroupBox* box, TQuery* q, const QString& key, int gridHeight)
{
    s.Query = q;
    s.Key = key;
    s.Source = new TDataSource(q);
    s.Grid = new TDBGrid(box);
    s.Grid->SetBounds(10, 22, 468, gridHeight);
    s.Grid->SetDataSource(s.Source);
    s.Grid->SetReadOnly(true);
    // The grid only selects whole rows; every change is made through the fields below it.
    s.Grid->SetOptions((s.Grid->Options() | dgRowSelect) & ~dgEditing);
    auto button = [box](QStyle::StandardPixmap icon, const QString& hint, int left) {
        auto* b = new TButton(box);
        b->setIcon(QApplication::style()->standardIcon(icon));
        b->SetHint(hint);
        b->SetBounds(left, 268, 40, 26);
        return b;
    };
    s.New = button(QStyle::SP_FileDialogNewFolder, QStringLiteral("Novo"), 10);
    s.Delete = button(QStyle::SP_TrashIcon, QStringLiteral("Excluir"), 56);
    s.Edit = button(QStyle::SP_FileDialogDetailedView, QStringLiteral("Alterar"), 102);
    s.Cancel = button(QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar"), 148);
    s.Save = vcl::Make<TButton>(box, QString(), QStringLiteral("Salvar"), {388, 268, 90, 26});
    s.New->OnClick = [this, &s](TObject*) { NewClick(s); };
    s.Edit->OnClick = [this, &s](TObject*) { EditClick(s); };
    s.Cancel->OnClick = [this, &s](TObject*) { CancelClick(s); };
    s.Delete->OnClick = [this, &s](TObject*) { DeleteClick(s); };
    // Opening and scrolling both have to refresh the fields, because a reopened query lands on a
    // row without the user moving in the grid.
    q->AfterScroll = [this, &s](TDataSet*) { CopyRow(s); };
    q->AfterOpen = [this, &s](TDataSet*) { CopyRow(s); };
    s.Source->OnDataChange = [this, &s](TDataSource*, TField* f) {
        // A null field means that the row or the dataset changed rather than one value. Only the
        // enabling is refreshed then, as an empty result turns off Edit and Delete.
        if (!f && s.State == TState::Browse) StateChanged(s);
    };
    return s;
}

int TcadBombasF::SelectedPump() const
{
    // 0 serves as "no pump" throughout the form: it blocks New for nozzles and seals and is the
    // value bound to their queries.
    if (!qryBombas->Active() || qryBombas->IsEmpty()) return 0;
    return qryBombas->FieldByName(QStringLiteral("BOMBAS_CODIGO"))->AsInteger();
}

void TcadBombasF::FormPaint()
{
    if (painted_) return;
    // Set before anything opens, for two reasons: a further paint during loading must not start it
    // again, and CopyRow reopens the pump's rows only once this flag is true.
    painted_ = true;
    // The fuel list must be filled before the nozzles open, because CopyRow finds a nozzle's fuel
    // by searching these items.
    suiComboBox2->Items().Clear();
    for (const QString& item : cadLMCRules::FuelItems(*db_)) suiComboBox2->Items().Add(item);
    qryTanques->Open();
    qryBombas->Open();
    qryProdutos->Open();
    // Opening the pumps has already opened the nozzles and seals through CopyRow, but at that time
    // qryProdutos was still closed. This second opening reads the nozzles with the product names
    // available.
    OpenPumpRows();
    for (TSection* s : {&Tanques, &Bombas, &Bicos, &Lacres}) StateChanged(*s);
}

// Closing first is what makes the new pump count: BeforeOpen binds the parameter only on a real
// opening. The two StateChanged calls then update New, which depends on whether a pump is
// selected.
void TcadBombasF::OpenPumpRows()
{
    qryLacres->Close();
    qryLacres->Open();
    qryBicos->Close();
    qryBicos->Open();
    StateChanged(Bicos);
    StateChanged(Lacres);
}

// Derives every enabled flag of a section from its state, its rows and the selected pump, so it
// has to run after each change to any of these. For example, a pump without nozzles leaves New
// enabled for nozzles but Edit and Delete disabled; once New is clicked, only the fields, Cancel
// and Save respond.
void TcadBombasF::StateChanged(TSection& s)
{
    const bool typing = s.State != TState::Browse;
    const bool rows = s.Query->Active() && !s.Query->IsEmpty();
    const bool needsPump = &s == &Bicos || &s == &Lacres;
    s.New->SetEnabled(!typing && (!needsPump || SelectedPump() != 0));
    s.Edit->SetEnabled(!typing && rows);
    s.Delete->SetEnabled(!typing && rows);
    s.Cancel->SetEnabled(typing);
    s.Save->SetEnabled(typing);
    for (QWidget* w : s.Fields) w->setEnabled(typing);
    s.Grid->SetEnabled(!typing);
}

void TcadBombasF::ClearFields(TSection& s)
{
    if (&s == &Tanques) {
        for (TFlatEdit* e : {FlatEdit1, suiDBEdit3, FlatEdit9}) e->SetText(QString());
        FlatEdit7->SetText(kBlankDate);
    } else if (&s == &Bombas) {
        for (TFlatEdit* e : {FlatEdit3, FlatEdit10, FlatEdit2, FlatEdit4}) e->SetText(QString());
        suiComboBox3->SetItemIndex(-1);
    } else if (&s == &Bicos) {
        FlatEdit6->SetText(QString());
        FlatEdit5->SetText(QString());
        // The tank list is emptied, not just deselected, because CopyRow and NewClick read it
        // again from the database. The fuel list is loaded once in FormPaint, so it only loses its
        // selection.
        suiComboBox1->Items().Clear();
        FlatEdit8->SetText(kBlankDate);
        suiComboBox2->SetItemIndex(-1);
    } else {
        FlatEdit11->SetText(QString());
        FlatEdit13->SetText(kBlankDate);
    }
}

// Shows the query's current row in the section's fields. It does nothing while the section is
// being typed in, so a scroll or a reopening cannot overwrite the input, nor while Saved is
// reloading. With no row, f yields null and the fields become empty or blank dates.
void TcadBombasF::CopyRow(TSection& s)
{
    if (copying_ || s.State != TState::Browse) return;
    TDataSet* q = s.Query;
    const bool row = q->Active() && !q->IsEmpty();
    auto f = [q, row](const char* name) { return row ? q->FieldByName(QLatin1String(name)) : nullptr; };
    if (&s == &Tanques) {
        FlatEdit1->SetText(Text(f("TANQUES_CODIGO")));
        suiDBEdit3->SetText(Text(f("TANQUES_CAPACIDADE")));
        FlatEdit7->SetText(DateText(f("TANQUES_DATAINICIAL")));
        FlatEdit9->SetText(Text(f("TANQUES_SALDOINICIAL")));
    } else if (&s == &Bombas) {
        FlatEdit3->SetText(Text(f("BOMBAS_CODIGO")));
        FlatEdit2->SetText(Text(f("BOMBAS_FABRICANTE")));
        FlatEdit4->SetText(Text(f("BOMBAS_MODELO")));
        FlatEdit10->SetText(Text(f("BOMBAS_SERIE")));
        const QString meter = Text(f("BOMBAS_MEDICAO"));
        // Any other stored text, or none, leaves the meter type unselected.
        suiComboBox3->SetItemIndex(meter == QStringLiteral("ANALÓGICO") ? 0
                                   : meter == QStringLiteral("DIGITAL") ? 1
                                                                        : -1);
        // A new pump row makes the nozzle fields stale. They are cleared first, and reopening the
        // pump's rows fills them again through this same method, called for the nozzles.
        ClearFields(Bicos);
        if (painted_) OpenPumpRows();
    } else if (&s == &Bicos) {
        FlatEdit6->SetText(Text(f("BICOS_CODIGO")));
        suiComboBox1->Items().Clear();
        for (const QString& t : cadLMCRules::TankNumbers(*db_)) suiComboBox1->Items().Add(t);
        const int tank = suiComboBox1->Items().IndexOf(Text(f("TANQUES_CODIGO")));
        // A tank that is not in the list falls back to the first entry. With 1, 2 and 3 listed,
        // tank 2 selects index 1, tank 9 selects index 0, and an empty list selects nothing.
        suiComboBox1->SetItemIndex(tank >= 0 ? tank : (suiComboBox1->Items().Count() ? 0 : -1));
        const QString product = Text(f("COD_PRODUTO"));
        int fuel = -1;
        // The items carry the product code inside their text, so FuelCode extracts it and the
        // codes are compared as text. Without a product the loop is skipped and no fuel is
        // selected.
        for (int i = 0; !product.isEmpty() && i < suiComboBox2->Items().Count(); ++i)
            if (QString::number(cadLMCRules::FuelCode(suiComboBox2->Items().Strings(i))) == product) {
                fuel = i;
                break;
            }
        suiComboBox2->SetItemIndex(fuel);
        FlatEdit5->SetText(Text(f("BICOS_CONTADOR")));
        FlatEdit8->SetText(DateText(f("BICOS_DATAINICIAL")));
    } else {
        FlatEdit11->SetText(Text(f("LACRES_NUMERO")));
        FlatEdit13->SetText(DateText(f("LACRES_DATA")));
    }
    StateChanged(s);
}

void TcadBombasF::NewClick(TSection& s)
{
    if (s.State != TState::Browse) return;
    if ((&s == &Bicos || &s == &Lacres) && SelectedPump() == 0) return;
    // A new row starts from empty fields (the nozzle's tank list is filled as on a scroll).
    ClearFields(s);
    if (&s == &Bicos) {
        // ClearFields has just emptied this list, so adding the tanks cannot duplicate them. The
        // first tank is preselected when there is one.
        for (const QString& t : cadLMCRules::TankNumbers(*db_)) suiComboBox1->Items().Add(t);
        suiComboBox1->SetItemIndex(suiComboBox1->Items().Count() ? 0 : -1);
    }
    s.State = TState::Insert;
    s.Before = QVariant();
    // The fields have to be enabled before the focus is set, as a disabled widget does not accept
    // it.
    StateChanged(s);
    FieldOf(s, TFocus::Number)->setFocus();
}

void TcadBombasF::EditClick(TSection& s)
{
    if (s.State != TState::Browse || !s.Query->Active() || s.Query->IsEmpty()) return;
    // This has to come before the state changes, because CopyRow does nothing outside Browse.
    CopyRow(s); // the row edited is the one shown, also after a cancel cleared the fields
    s.State = TState::Edit;
    // Before keeps the number as it was when editing began. If tank 3 is renumbered to 5, the save
    // passes 5 from the field and 3 from here. Seals differ: their key LACRES_CODIGO is not on
    // screen, so the visible LACRES_NUMERO is kept instead.
    const QString numberField = &s == &Lacres ? QStringLiteral("LACRES_NUMERO") : s.Key;
    s.Before = s.Query->FieldByName(numberField)->Value();
    StateChanged(s);
    FieldOf(s, TFocus::Number)->setFocus();
}

// Drops the input without touching the database. The fields stay empty until the next row copy;
// the grid is enabled again and keeps its position.
void TcadBombasF::CancelClick(TSection& s)
{
    if (s.State == TState::Browse) return;
    ClearFields(s);
    s.State = TState::Browse;
    StateChanged(s);
}

void TcadBombasF::DeleteClick(TSection& s)
{
    if (s.State != TState::Browse || !s.Query->Active() || s.Query->IsEmpty()) return;
    if (!ConfirmDelete()) return;
    if (&s == &Tanques || &s == &Bombas) {
        // The number shown in the section's field names the row.
        const int number = (&s == &Tanques ? FlatEdit1 : FlatEdit3)->Text().trimmed().toInt();
        const cadLMCRules::TFault f =
            &s == &Tanques ? cadLMCRules::DeleteTank(*db_, number) : cadLMCRules::DeletePump(*db_, number);
        // A refused tank or pump stays where it is and nothing is reloaded; the nozzle and seal
        // deletions below report no fault.
        if (!f.Ok()) {
            Warn(f.Message);
            return;
        }
    } else if (&s == &Bicos) {
        cadLMCRules::DeleteNozzle(*db_, s.Query->FieldByName(s.Key)->AsInteger());
    } else {
        cadLMCRules::DeleteSeal(*db_, s.Query->FieldByName(s.Key)->AsInteger());
    }
    s.Query->Close();
    s.Query->Open();
    // The nozzles and seals must follow whichever pump is current after the reload.
    if (&s == &Bombas) OpenPumpRows();
    StateChanged(s);
    Inform(QStringLiteral("Excluído com sucesso!"));
}

// Translates the field named by a rule's fault into this form's control. Anything a section does
// not list goes to its number field, so a fault never ends without a place to focus.
QWidget* TcadBombasF::FieldOf(TSection& s, TFocus f)
{
    if (&s == &Tanques) {
        switch (f) {
        case TFocus::Capacity: return suiDBEdit3;
        case TFocus::Date: return FlatEdit7;
        case TFocus::Balance: return FlatEdit9;
        default: return FlatEdit1;
        }
    }
    if (&s == &Bombas) {
        switch (f) {
        case TFocus::Maker: return FlatEdit2;
        case TFocus::Model: return FlatEdit4;
        default: return FlatEdit3;
        }
    }
    if (&s == &Bicos) {
        switch (f) {
        case TFocus::Tank: return suiComboBox1;
        case TFocus::Counter: return FlatEdit5;
        case TFocus::Fuel: return suiComboBox2;
        case TFocus::Date: return FlatEdit8;
        default: return FlatEdit6;
        }
    }
    return f == TFocus::Date ? static_cast<QWidget*>(FlatEdit13) : FlatEdit11;
}

// Returns true when the save must stop. The section then stays in Insert or Edit with the typed
// values intact, so the user can correct the one named field and save again.
bool TcadBombasF::Refused(const cadLMCRules::TFault& f, TSection& s)
{
    if (f.Ok()) return false;
    Warn(f.Message);
    if (&s == &Bombas && f.Focus == TFocus::Maker) FlatEdit4->setFocus(); // then the maker, where it ends
    QWidget* w = FieldOf(s, f.Focus);
    w->setFocus();
    // A rejected number is selected whole, so typing replaces it.
    if (auto* e = dynamic_cast<TFlatEdit*>(w); e && f.Focus == TFocus::Number) e->SelectAll();
    return true;
}

// Reloads the section after a save and returns to the saved row by its key. The state goes back to
// Browse first, since CopyRow would otherwise ignore the row.
void TcadBombasF::Saved(TSection& s, const QVariant& key)
{
    s.State = TState::Browse;
    // Reopening lands on another row before Locate finds the saved one. Holding the copies back
    // avoids filling the fields for that row and, for pumps, reopening nozzles and seals for the
    // wrong pump.
    copying_ = true;
    s.Query->Close();
    s.Query->Open();
    s.Query->Locate(s.Key, key);
    copying_ = false;
    CopyRow(s);
    StateChanged(s);
    Inform(QStringLiteral("Salvo com sucesso!"));
    // The focus can go to the grid only after StateChanged has enabled it again.
    s.Grid->SetFocus();
}

void TcadBombasF::suiButton3Click()
{
    if (Tanques.State == TState::Browse) return;
    // An empty value tells the rule that this is a new tank; a value names the tank being edited
    // by its old number. Pumps and nozzles follow the same convention.
    const std::optional<int> before =
        Tanques.State == TState::Edit ? std::optional<int>(Tanques.Before.toInt()) : std::nullopt;
    const auto r = cadLMCRules::SaveTank(
        *db_, {FlatEdit1->Text(), suiDBEdit3->Text(), FlatEdit7->Text(), FlatEdit9->Text()}, before);
    if (Refused(r.Fault, Tanques)) return;
    Saved(Tanques, r.Key);
}

void TcadBombasF::FlatButton4Click()
{
    if (Bombas.State == TState::Browse) return;
    const std::optional<int> before =
        Bombas.State == TState::Edit ? std::optional<int>(Bombas.Before.toInt()) : std::nullopt;
    const auto r = cadLMCRules::SavePump(
        *db_, {FlatEdit3->Text(), FlatEdit2->Text(), FlatEdit4->Text(), FlatEdit10->Text(), suiComboBox3->Text()},
        before);
    if (Refused(r.Fault, Bombas)) return;
    Saved(Bombas, r.Key);
}

void TcadBombasF::FlatButton8Click()
{
    if (Bicos.State == TState::Browse) return;
    const std::optional<int> before =
        Bicos.State == TState::Edit ? std::optional<int>(Bicos.Before.toInt()) : std::nullopt;
    cadLMCRules::TNozzle n;
    // The section has no pump field of its own; the nozzle goes to the pump selected in the pumps
    // grid.
    n.Pump = SelectedPump();
    n.Number = FlatEdit6->Text();
    n.Tank = suiComboBox1->Text();
    n.Counter = FlatEdit5->Text();
    n.Date = FlatEdit8->Text();
    n.Fuel = suiComboBox2->Text();
    const auto r = cadLMCRules::SaveNozzle(*db_, n, before);
    if (Refused(r.Fault, Bicos)) return;
    Saved(Bicos, r.Key);
}

void TcadBombasF::FlatButton15Click()
{
    if (Lacres.State == TState::Browse) return;
    const bool editing = Lacres.State == TState::Edit;
    // A seal is identified twice: by LACRES_CODIGO, taken from the query's current row or 0 for a
    // new seal, and by its former number. That number is handled as text, unlike those of the
    // other sections.
    const int key = editing ? qryLacres->FieldByName(QStringLiteral("LACRES_CODIGO"))->AsInteger() : 0;
    const std::optional<QString> before =
        editing ? std::optional<QString>(Lacres.Before.toString().trimmed()) : std::nullopt;
    const auto r = cadLMCRules::SaveSeal(*db_, {SelectedPump(), FlatEdit11->Text(), FlatEdit13->Text()}, key, before);
    if (Refused(r.Fault, Lacres)) return;
    Saved(Lacres, r.Key);
}

// Setting Key to 0 consumes the key, so the combo does not also act on it. Escape steps back to
// the previous control, and Delete removes the selection, which a drop-down list does not let the
// user do by erasing text.
void TcadBombasF::ComboKeyDown(TComboBox* combo, Word& Key)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        focusPreviousChild();
    } else if (Key == VK_DELETE) {
        Key = 0;
        combo->SetItemIndex(-1);
    }
}
