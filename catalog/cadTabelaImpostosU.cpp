/*
 * Edits tax tables (IMPOSTOS) and, inside the same screen, the PIS/COFINS rows that belong to
 * each. The tax table is bound to its controls through tbImpostos, while a PIS/COFINS row is typed
 * into unbound controls, gathered in row_ and stored by the catalog rules. Both tables stay closed
 * until a new table, a search or ShowTaxTable calls OpenTaxTables. ReloadPisCofins runs after
 * every move or change of tax table, and a tax table must be stored before its rows are.
 * rowEditing_ says whether a row is being typed.
 */
#include "catalog/cadTabelaImpostosU.h"

#include "catalog/PesqImpostosU.h"
#include "catalog/TaxLists.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Typed as dd/mm/yy or dd/mm/yyyy; anything else is no date.
QDate TaxScreenDate(const QString& text)
{
    // The four-digit pattern goes first; "05/03/24" does not match it and falls to the second.
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        // Qt reads two-digit years as 19xx, so "05/03/24" comes out as 1924 and is moved to 2024.
        // All two-digit years therefore land in 2000 to 2099.
        if (d.isValid() && d.year() < 2000) d = d.addYears(100);
    }
    return d;
}

// An invalid date becomes blank text, which TaxScreenDate reads back as no date, so an open end of
// period survives being shown and saved.
QString TaxScreenDateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Two columns of fields above the PIS/COFINS frame, whose row fields stand right of its list.
constexpr int kTaxLeft = 10, kTaxRight = 595, kTaxHalf = 575;
// The row list starts at 20 and is 690 wide, ending at 710, so its fields begin 12 pixels to the
// right of it.
constexpr int kRowLeft = 722, kRowRight = 952;

} // namespace

TcadTabelaImpostosF::TcadTabelaImpostosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadTabelaImpostosF"));
    SetCaption(QStringLiteral("Tabela de Impostos"));
    SetClientSize(1180, 692);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbImpostos = new TTable(db_);
    tbImpostos->TableName = QStringLiteral("IMPOSTOS");
    tbImpostos->IndexFieldNames = QStringLiteral("COD_IMPOSTOS");
    dsImpostos = new TDataSource(tbImpostos);
    tbPisCofins = new TQuery(db_);
    // Filled for one tax table at a time through pTabela. The screen never edits through this
    // query; it writes rows separately and then reads the query again.
    tbPisCofins->SQL.SetText(QStringLiteral("SELECT * FROM PISCOFINS WHERE COD_IMPOSTOS = :pTabela "
                                            "ORDER BY BO_IMPOSTO, BO_ENTRADA_SAIDA, INICIO_VIGENCIA"));
    dsPisCofins = new TDataSource(tbPisCofins);

    const vcl::TLabels label(this, 18, kTaxHalf);
    auto dbEdit = [this](const QString& name, const QString& field, int x, int top, int width) {
        return vcl::MakeBound<TDBEdit>(this, name, dsImpostos, field, {x, top, width, 24});
    };
    auto dbList = [this](const QString& name, const QString& field, const QStringList& items, int x, int top,
                         int width) {
        auto* c = new TDBComboBox(this);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        for (auto& i : items) c->Items().Add(i);
        c->SetDataSource(dsImpostos);
        c->SetDataField(field);
        c->SetBounds(x, top, width, 24);
        // All the drop-down lists share this one key handler, which works on whichever list sent
        // the key.
        c->OnKeyDown = [this](TObject* sender, Word& k, TShiftState sh) { suiDBComboBox3KeyDown(sender, k, sh); };
        return c;
    };
    label(QStringLiteral("Descrição*"), kTaxLeft, 10);
    suiDBEdit1 = dbEdit(QStringLiteral("suiDBEdit1"), QStringLiteral("DESCRICAO"), kTaxLeft, 28, kTaxHalf);
    suiDBEdit1->SetCharCase(ecUpperCase);
    label(QStringLiteral("Origem"), kTaxRight, 10);
    suiDBComboBox1 = dbList(QStringLiteral("suiDBComboBox1"), QStringLiteral("ORIGEM"), catalog::OriginList(),
                            kTaxRight, 28, kTaxHalf);
    label(QStringLiteral("CSOSN VENDA"), kTaxLeft, 58);
    suiDBComboBox2 = dbList(QStringLiteral("suiDBComboBox2"), QStringLiteral("CSOSN"), catalog::CsosnList(), kTaxLeft,
                            76, 2 * kTaxHalf + 10);
    label(QStringLiteral("Alíquota para Dentro do Estado:"), kTaxLeft, 106);
    suiDBEdit9 = dbEdit(QStringLiteral("suiDBEdit9"), QStringLiteral("ALIQ_DENTRO"), kTaxLeft, 124, 120);
    label(QStringLiteral("Alíquota para Fora do Estado:"), kTaxRight, 106);
    suiDBEdit11 = dbEdit(QStringLiteral("suiDBEdit11"), QStringLiteral("ALIQ_FORA"), kTaxRight, 124, 120);
    label(QStringLiteral("CST (Códio de Situação Tributária) - Saída"), kTaxLeft, 154);
    suiDBComboBox3 = dbList(QStringLiteral("suiDBComboBox3"), QStringLiteral("CST"), catalog::IcmsOutgoingList(),
                            kTaxLeft, 172, kTaxHalf);
    label(QStringLiteral("CST (Códio de Situação Tributária) - Entrada"), kTaxRight, 154);
    suiDBComboBox4 = dbList(QStringLiteral("suiDBComboBox4"), QStringLiteral("CST_ENTRADA"),
                            catalog::IcmsIncomingList(), kTaxRight, 172, kTaxHalf);
    label(QStringLiteral(" IPI  CST - Saída"), kTaxLeft, 202);
    suiDBComboBox5 = dbList(QStringLiteral("suiDBComboBox5"), QStringLiteral("CST_IPI"), catalog::IpiOutgoingList(),
                            kTaxLeft, 220, kTaxHalf);
    label(QStringLiteral(" IPI  CST - Entrada"), kTaxRight, 202);
    suiDBComboBox6 = dbList(QStringLiteral("suiDBComboBox6"), QStringLiteral("CST_IPI_ENTRADA"),
                            catalog::IpiIncomingList(), kTaxRight, 220, kTaxHalf);
    label(QStringLiteral("Modalidade de determinação da BC do ICMS"), kTaxLeft, 250);
    suiDBComboBox7 = dbList(QStringLiteral("suiDBComboBox7"), QStringLiteral("IMPOSTOS_MODBC"), catalog::BaseModeList(),
                            kTaxLeft, 268, kTaxHalf);
    label(QStringLiteral("Modalidade de determinação da BC do ICMS ST"), kTaxRight, 250);
    suiDBComboBox9 = dbList(QStringLiteral("suiDBComboBox9"), QStringLiteral("IMPOSTOS_MODBCST"),
                            catalog::StBaseModeList(), kTaxRight, 268, kTaxHalf);
    // Sales on the left, purchases on the right: in the state, to other states, abroad.
    const char* cfopCaptions[] = {"CFOP Venda no Estado",  "CFOP Venda Fora do Estado",  "CFOP Venda Fora do País",
                                  "CFOP Compra no Estado", "CFOP Compra Fora do Estado", "CFOP Compra Fora do País"};
    // Addresses of the members, so the loop below can assign them. The order must match the
    // captions above and kCfopColumns, since one index picks all three.
    TDBComboBox** cfopBoxes[] = {&suiDBComboBox11, &suiDBComboBox12, &suiDBComboBox13,
                                 &suiDBComboBox14, &suiDBComboBox15, &suiDBComboBox16};
    for (int i = 0; i < 6; ++i) {
        // The first three go left, the others right, 48 pixels apart: index 4 gives x 595 and top
        // 298 + 1 * 48 = 346.
        const int x = i < 3 ? kTaxLeft : kTaxRight, top = 298 + (i % 3) * 48;
        label(QString::fromUtf8(cfopCaptions[i]), x, top);
        *cfopBoxes[i] = dbList(QStringLiteral("suiDBComboBox%1").arg(11 + i), catalog::kCfopColumns[i],
                               catalog::TaxList(catalog::kCfopColumns[i]), x, top + 18, kTaxHalf);
    }
    suiDBComboBox10 = dbList(QStringLiteral("suiDBComboBox10"), QStringLiteral("ALIQ_CUPOM"),
                             catalog::ReceiptRateList(), kTaxLeft, 0, 10);
    // Hidden, yet still bound to ALIQ_CUPOM like the visible lists are to their columns.
    suiDBComboBox10->SetVisible(false);

    gbPisCofins = new TGroupBox(this);
    gbPisCofins->SetCaption(QStringLiteral(" PIS/COFINS "));
    gbPisCofins->SetBounds(kTaxLeft, 444, 2 * kTaxHalf + 10, 198);
    suiDBGrid4 = new TDBGrid(this);
    suiDBGrid4->SetName(QStringLiteral("suiDBGrid4"));
    suiDBGrid4->SetBounds(20, 464, 690, 170);
    suiDBGrid4->SetDataSource(dsPisCofins);
    suiDBGrid4->AddColumn(QStringLiteral("BO_IMPOSTO"), QStringLiteral("PIS/COFINS"), 90);
    suiDBGrid4->AddColumn(QStringLiteral("BO_ENTRADA_SAIDA"), QStringLiteral("Entrada / Saída"), 110);
    suiDBGrid4->AddColumn(QStringLiteral("COD_CST"), QStringLiteral("CST"), 50);
    suiDBGrid4->AddColumn(QStringLiteral("INCIDENCIA"), QStringLiteral("Fator Inc."), 90);
    suiDBGrid4->AddColumn(QStringLiteral("INICIO_VIGENCIA"), QStringLiteral("Data Início"), 110);
    suiDBGrid4->AddColumn(QStringLiteral("FIM_VIGENCIA"), QStringLiteral("Data Fim"), 110);
    suiDBGrid4->SetReadOnly(true);
    suiDBGrid4->SetOptions((suiDBGrid4->Options() | dgRowSelect) & ~dgEditing);

    auto rowList = [this](const QString& name, const QStringList& items, int x, int top, int width) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        for (auto& i : items) c->Items().Add(i);
        c->SetBounds(x, top, width, 24);
        c->OnKeyDown = [this](TObject* sender, Word& k, TShiftState sh) { suiDBComboBox3KeyDown(sender, k, sh); };
        return c;
    };
    auto rowEdit = [this](const QString& name, int x, int top) {
        return vcl::Make<TEdit>(this, name, {x, top, 140, 24});
    };
    label(QStringLiteral("Imposto*"), kRowLeft, 460, 220);
    // The blank first entry is what the Delete key selects, which clears the choice.
    cbImposto = rowList(QStringLiteral("cbImposto"), {QString(), QStringLiteral("PIS"), QStringLiteral("COFINS")},
                        kRowLeft, 476, 220);
    label(QStringLiteral("Entrada/Saída*"), kRowRight, 460, 220);
    suiDBComboBox8 = rowList(QStringLiteral("suiDBComboBox8"),
                             {QString(), QStringLiteral("ENTRADA"), QStringLiteral("SAÍDA")}, kRowRight, 476, 218);
    label(QStringLiteral("CST*"), kRowLeft, 502, 440);
    // Starts without items because its content depends on the direction; FormShow and
    // suiDBComboBox8Change fill it.
    cbCst = rowList(QStringLiteral("cbCst"), {}, kRowLeft, 518, 448);
    label(QStringLiteral("Fator de Incidência*"), kRowLeft, 544, 150);
    edIncidencia = rowEdit(QStringLiteral("edIncidencia"), kRowLeft, 560);
    label(QStringLiteral("Início da Vigência*"), kRowLeft + 154, 544, 150);
    edInicio = rowEdit(QStringLiteral("edInicio"), kRowLeft + 154, 560);
    label(QStringLiteral("Final da Vigência"), kRowLeft + 308, 544, 150);
    edFim = rowEdit(QStringLiteral("edFim"), kRowLeft + 308, 560);

    auto button = [this](const QString& name, const QString& caption, int x, int top, int width = 120) {
        return vcl::Make<TButton>(this, name, caption, {x, top, width, 30});
    };
    suiButton16 = button(QStringLiteral("suiButton16"), QStringLiteral("&Incluir"), kRowLeft, 598, 106);
    suiButton17 = button(QStringLiteral("suiButton17"), QStringLiteral("&Salvar"), kRowLeft + 114, 598, 106);
    suiButton20 = button(QStringLiteral("suiButton20"), QStringLiteral("&Cancelar"), kRowLeft + 228, 598, 106);
    suiButton18 = button(QStringLiteral("suiButton18"), QStringLiteral("&Excluir"), kRowLeft + 342, 598, 106);
    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("F2-Cadastrar"), kTaxLeft, 652);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("F3 - Alterar"), kTaxLeft + 126, 652);
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("F4 - Salvar"), kTaxLeft + 252, 652);
    suiButton9 = button(QStringLiteral("suiButton9"), QStringLiteral("F5 - Cancelar"), kTaxLeft + 378, 652);
    suiButton4 = button(QStringLiteral("suiButton4"), QStringLiteral("F6 - Excluir"), kTaxLeft + 504, 652);
    suiButton10 = button(QStringLiteral("suiButton10"), QStringLiteral("F7 - Pesquisar"), kTaxLeft + 630, 652);
    suiButton5 = button(QStringLiteral("suiButton5"), QStringLiteral("<<"), 986, 652, 44);
    suiButton6 = button(QStringLiteral("suiButton6"), QStringLiteral("<"), 1034, 652, 44);
    suiButton7 = button(QStringLiteral("suiButton7"), QStringLiteral(">"), 1082, 652, 44);
    suiButton8 = button(QStringLiteral("suiButton8"), QStringLiteral(">>"), 1130, 652, 44);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton9->OnClick = [this](TObject* s) { suiButton9Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton10->OnClick = [this](TObject* s) { suiButton10Click(s); };
    suiButton7->OnClick = [this](TObject* s) { suiButton7Click(s); };
    suiButton8->OnClick = [this](TObject* s) { suiButton8Click(s); };
    suiButton16->OnClick = [this](TObject* s) { suiButton16Click(s); };
    suiButton17->OnClick = [this](TObject* s) { suiButton17Click(s); };
    suiButton20->OnClick = [this](TObject* s) { suiButton20Click(s); };
    suiButton18->OnClick = [this](TObject* s) { suiButton18Click(s); };
    // The situation list is switched to the new direction first, then the row is marked as being
    // edited.
    suiDBComboBox8->OnChange = [this](TObject* s) {
        suiDBComboBox8Change(s);
        tbPisCofinsAfterEdit();
    };
    cbImposto->OnChange = [this](TObject*) { tbPisCofinsAfterEdit(); };
    cbCst->OnChange = [this](TObject*) { tbPisCofinsAfterEdit(); };
    // These events also fire when the code sets the text, which is why tbPisCofinsAfterEdit tests
    // showingRow_.
    for (TEdit* e : {edIncidencia, edInicio, edFim}) e->OnChange = [this](TObject*) { tbPisCofinsAfterEdit(); };
    suiDBEdit9->OnExit = [this](TObject* s) { suiDBEdit9Exit(s); };
    suiDBEdit11->OnExit = [this](TObject* s) { suiDBEdit11Exit(s); };
    suiDBGrid4->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid4KeyDown(s, k, sh); };
    tbImpostos->AfterOpen = [this](TDataSet*) { tbImpostosAfterOpen(); };
    tbPisCofins->AfterOpen = [this](TDataSet*) { tbPisCofinsAfterOpen(); };
    dsPisCofins->OnDataChange = [this](TDataSource*, TField* f) {
        // A null field means that another record became current. While a row is being typed it
        // must not be overwritten by the stored one.
        if (!f && !rowEditing_) ShowPisCofinsRow();
    };
    DoCreate();
}

TcadTabelaImpostosF::~TcadTabelaImpostosF()
{
    // Closing drops whatever was pending on both tables.
    if (tbImpostos->Active() && tbImpostos->State() != dsBrowse) tbImpostos->Cancel();
    delete dsPisCofins;
    delete tbPisCofins;
    delete dsImpostos;
    delete tbImpostos;
}

// Loads both situation lists once for the whole showing and leaves the tables closed.
void TcadTabelaImpostosF::FormShow(TObject*)
{
    outgoing_ = catalog::SituationList(*db_, QStringLiteral("SAÍDA"));
    incoming_ = catalog::SituationList(*db_, QStringLiteral("ENTRADA"));
    // The outgoing list is the starting one because a blank direction counts as outgoing in
    // suiDBComboBox8Change.
    cbCst->Items().Clear();
    for (auto& i : outgoing_) cbCst->Items().Add(i);
    consultando();
    DesabilitaTodos();
    // With no table open there is nothing to move through, change or save, so F2-Cadastrar and F7
    // - Pesquisar are the only buttons left enabled.
    for (TControl* c :
         std::initializer_list<TControl*>{suiButton2, suiButton4, suiButton3, suiButton9, suiButton5, suiButton6,
                                          suiButton7, suiButton8, suiButton16, suiButton17, suiButton20, suiButton18,
                                          cbImposto, suiDBComboBox8, cbCst, edIncidencia, edInicio, edFim})
        c->SetEnabled(false);
}

void TcadTabelaImpostosF::OpenTaxTables()
{
    // Callers may call this each time: once the table is open it returns at once and keeps the
    // current record.
    if (tbImpostos->Active()) return;
    tbImpostos->Open();
    // Attached after Open, so that opening does not trigger a reload of its own; the call below
    // does the first one.
    tbImpostos->AfterScroll = [this](TDataSet*) { ReloadPisCofins(); };
    ReloadPisCofins();
    for (TControl* c :
         std::initializer_list<TControl*>{cbImposto, suiDBComboBox8, cbCst, edIncidencia, edInicio, edFim})
        c->SetEnabled(true);
}

// Shows the rows of the current tax table from the database, dropping a row still being typed.
void TcadTabelaImpostosF::ReloadPisCofins()
{
    // Must come before the query opens: while it is true, the data source's change event does not
    // refresh the row fields.
    rowEditing_ = false;
    tbPisCofins->Close();
    // 0 stands for no tax table, the value tbPisCofinsAfterEdit also refuses to edit for.
    const int table = tbImpostos->Active() && !tbImpostos->IsEmpty()
                          ? tbImpostos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->AsInteger()
                          : 0;
    tbPisCofins->ParamByName(QStringLiteral("pTabela")).SetValue(table);
    tbPisCofins->Open();
    ShowPisCofinsRow();
    PisCofinsButtons(false);
}

void TcadTabelaImpostosF::ShowPisCofinsRow()
{
    // Starting from an empty row keeps values of the previous one from lingering when the tax
    // table has no rows.
    row_ = catalog::PisCofinsRow{};
    if (tbImpostos->Active() && !tbImpostos->IsEmpty())
        row_.taxTable = tbImpostos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->AsInteger();
    if (tbPisCofins->Active() && !tbPisCofins->IsEmpty()) {
        row_.key = tbPisCofins->FieldByName(QStringLiteral("COD_PISCOFINS"))->AsInteger();
        row_.tax = tbPisCofins->FieldByName(QStringLiteral("BO_IMPOSTO"))->AsString();
        row_.direction = tbPisCofins->FieldByName(QStringLiteral("BO_ENTRADA_SAIDA"))->AsString();
        row_.situation = tbPisCofins->FieldByName(QStringLiteral("CST"))->AsString();
        row_.rate = tbPisCofins->FieldByName(QStringLiteral("INCIDENCIA"))->AsFloat();
        TField* start = tbPisCofins->FieldByName(QStringLiteral("INICIO_VIGENCIA"));
        TField* end = tbPisCofins->FieldByName(QStringLiteral("FIM_VIGENCIA"));
        // A null date becomes an invalid QDate, which ShowRowValues shows as blank.
        row_.start = start->IsNull() ? QDate() : rtl::DateTimeToQDate(start->AsDateTime());
        row_.end = end->IsNull() ? QDate() : rtl::DateTimeToQDate(end->AsDateTime());
    }
    ShowRowValues();
}

// Fills the row fields from row_; what the screen fills is no typing.
void TcadTabelaImpostosF::ShowRowValues()
{
    // Setting the controls raises their change events; the flag keeps tbPisCofinsAfterEdit from
    // taking them for typing.
    showingRow_ = true;
    // A value that is not in the list gives index -1, which leaves the list without a selection.
    cbImposto->SetItemIndex(cbImposto->Items().IndexOf(row_.tax));
    suiDBComboBox8->SetItemIndex(suiDBComboBox8->Items().IndexOf(row_.direction));
    // Has to run between direction and situation: it refills cbCst for the direction, and an index
    // looked up earlier would belong to the other list.
    suiDBComboBox8Change(suiDBComboBox8);
    cbCst->SetItemIndex(cbCst->Items().IndexOf(row_.situation));
    edIncidencia->SetText(rtl::FormatFloat(QStringLiteral("0.00"), row_.rate));
    edInicio->SetText(TaxScreenDateText(row_.start));
    edFim->SetText(TaxScreenDateText(row_.end));
    showingRow_ = false;
}

// A row field changed by the user puts the row into edit (a new row while the table has none).
void TcadTabelaImpostosF::tbPisCofinsAfterEdit()
{
    // Leaves the buttons alone when the code is filling the fields, when the row is already in
    // edit, or when there is no tax table to own the row.
    if (showingRow_ || rowEditing_ || row_.taxTable <= 0) return;
    PisCofinsButtons(true);
}

void TcadTabelaImpostosF::tbPisCofinsAfterOpen()
{
    // Code 1 is shown as 01. Formats are set again at each opening, as ReloadPisCofins closes and
    // reopens the query.
    tbPisCofins->FieldByName(QStringLiteral("COD_CST"))->DisplayFormat = QStringLiteral("00");
    TField* rate = tbPisCofins->FieldByName(QStringLiteral("INCIDENCIA"));
    rate->DisplayFormat = QStringLiteral("###,###,##0.00");
    rate->EditFormat = QStringLiteral("########0.00");
}

// The CFOP columns hold 255 characters: a longer text, whoever writes it, keeps its beginning.
void TcadTabelaImpostosF::tbImpostosAfterOpen()
{
    for (const QString& column : catalog::kCfopColumns)
        tbImpostos->FieldByName(column)->OnSetText = [](TField* f, const QString& text) {
            f->SetValue(catalog::CutCfopText(text));
        };
}

// Keeps rowEditing_ and the four row buttons in step: Incluir and Excluir work outside an edit,
// Salvar and Cancelar only within one.
void TcadTabelaImpostosF::PisCofinsButtons(bool editing)
{
    rowEditing_ = editing;
    const bool hasTable = tbImpostos->Active() && !tbImpostos->IsEmpty();
    suiButton16->SetEnabled(!editing && hasTable);
    suiButton18->SetEnabled(!editing && tbPisCofins->Active() && !tbPisCofins->IsEmpty());
    suiButton17->SetEnabled(editing);
    suiButton20->SetEnabled(editing);
}

void TcadTabelaImpostosF::HabilitaTodos()
{
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit1, suiDBEdit9, suiDBEdit11, suiDBComboBox1,
                                                        suiDBComboBox2, suiDBComboBox3, suiDBComboBox4, suiDBComboBox5,
                                                        suiDBComboBox6, suiDBComboBox7, suiDBComboBox9})
        c->SetEnabled(true);
}

void TcadTabelaImpostosF::DesabilitaTodos()
{
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit1, suiDBEdit9, suiDBEdit11, suiDBComboBox1,
                                                        suiDBComboBox2, suiDBComboBox3, suiDBComboBox4, suiDBComboBox5,
                                                        suiDBComboBox6, suiDBComboBox7, suiDBComboBox9})
        c->SetEnabled(false);
}

// Screen state while a tax table is being typed: starting, searching and deleting are blocked,
// saving and cancelling allowed.
void TcadTabelaImpostosF::inserindo()
{
    for (TControl* c : std::initializer_list<TControl*>{suiButton1, suiButton2, suiButton4, suiButton10})
        c->SetEnabled(false);
    suiButton3->SetEnabled(true);
    suiButton9->SetEnabled(true);
    HabilitaTodos();
}

// Screen state while browsing. It depends on whether the table is open and has records, so it must
// run after the operation that changes this.
void TcadTabelaImpostosF::consultando()
{
    const bool has = tbImpostos->Active() && !tbImpostos->IsEmpty();
    suiButton1->SetEnabled(true);
    suiButton10->SetEnabled(true);
    suiButton3->SetEnabled(false);
    suiButton9->SetEnabled(false);
    suiButton2->SetEnabled(has);
    suiButton4->SetEnabled(has);
    suiButton7->SetEnabled(tbImpostos->Active());
    suiButton8->SetEnabled(tbImpostos->Active());
    DesabilitaTodos();
}

void TcadTabelaImpostosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* target = nullptr;
    switch (Key) {
    case VK_F2: target = suiButton1; break;
    case VK_F3: target = suiButton2; break;
    // With Alt held there is no target and the key passes on, so Alt+F4 can still close the
    // window.
    case VK_F4: target = Shift.Contains(ssAlt) ? nullptr : suiButton3; break;
    case VK_F5: target = suiButton9; break;
    case VK_F6: target = suiButton4; break;
    case VK_F7: target = suiButton10; break;
    default: return;
    }
    // F4 is also the key that opens a focused combo box, so it is consumed here even when the save
    // button is disabled.
    if (Key == VK_F4 && target) Key = 0;
    // The Enabled test makes the button states set by inserindo and consultando govern the
    // shortcuts too.
    if (target && target->Enabled()) target->Click();
}

void TcadTabelaImpostosF::suiButton1Click(TObject*)
{
    OpenTaxTables();
    tbImpostos->Append();
    // The key is given at the start, not on saving, because PIS/COFINS rows typed before the save
    // need it to refer to their table.
    tbImpostos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->SetAsInteger(catalog::NextTaxTableKey(*db_));
    tbImpostos->FieldByName(QStringLiteral("TIPO_ITEM"))->SetAsString(QStringLiteral("00 - MERCADORIA"));
    tbImpostos->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("0 - NACIONAL"));
    tbImpostos->FieldByName(QStringLiteral("ALIQ_DENTRO"))->SetAsFloat(0);
    tbImpostos->FieldByName(QStringLiteral("ALIQ_FORA"))->SetAsFloat(0);
    inserindo();
    ReloadPisCofins();
    // Rows may be added while the table is still unsaved, since suiButton16Click posts it first.
    // PisCofinsButtons bases this button on tbImpostos having records, so it is enabled
    // explicitly.
    suiButton16->SetEnabled(true);
    suiDBEdit1->SetFocus();
}

void TcadTabelaImpostosF::suiButton2Click(TObject*)
{
    tbImpostos->Edit();
    inserindo();
    suiDBEdit1->SetFocus();
}

// Saves the tax table first and then a PIS/COFINS row still being typed, which needs the stored
// table.
void TcadTabelaImpostosF::suiButton3Click(TObject*)
{
    // After a refused row the table is already posted and back in browse; a second save attempt
    // must enter edit again before Post.
    if (tbImpostos->State() == dsBrowse) tbImpostos->Edit();
    // With F4 the focus does not leave the edit, so its text has to be moved into the field by
    // hand.
    suiDBEdit1->UpdateRecord();
    suiDBEdit9->UpdateRecord();
    suiDBEdit11->UpdateRecord();
    tbImpostos->Post();
    // suiButton17Click reports through rowEditing_: a stored row leaves it false, a refused one
    // leaves it true.
    if (rowEditing_) {
        suiButton17Click(suiButton17);
        if (rowEditing_) return; // the row was refused; its message is shown and it stays pending
    }
    MessageDlg(QStringLiteral("Salvo com Sucesso!"), mtInformation, {mbOK});
    consultando();
}

// Cancel discards what is pending on the tax table, and the reload discards a row being typed.
void TcadTabelaImpostosF::suiButton9Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    tbImpostos->Cancel();
    ReloadPisCofins();
    consultando();
}

void TcadTabelaImpostosF::suiButton4Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The table's PIS/COFINS rows go with it (the database cascades the delete).
    tbImpostos->Delete();
    // Another tax table is current after the delete, or none, so its rows are read and the buttons
    // set accordingly.
    ReloadPisCofins();
    consultando();
}

void TcadTabelaImpostosF::suiButton10Click(TObject*)
{
    // Opened even if the search ends without a choice; consultando then enables the buttons for
    // whatever record is current.
    OpenTaxTables();
    TPesqImpostosF lookup(this, db_);
    lookup.ShowModal();
    if (lookup.ChosenTaxTable > 0) ShowTaxTable(lookup.ChosenTaxTable);
    consultando();
}

// Can be called before anything is open, since it opens the tables itself. If the code is not
// found, the rows shown are those of the record that stays current.
void TcadTabelaImpostosF::ShowTaxTable(int code)
{
    OpenTaxTables();
    tbImpostos->Locate(QStringLiteral("COD_IMPOSTOS"), code);
    ReloadPisCofins();
}

void TcadTabelaImpostosF::suiButton7Click(TObject*)
{
    tbImpostos->Next();
    // Reading the rows again also drops a PIS/COFINS row that was being typed.
    ReloadPisCofins();
}

void TcadTabelaImpostosF::suiButton8Click(TObject*)
{
    tbImpostos->Last();
    ReloadPisCofins();
}

void TcadTabelaImpostosF::suiButton16Click(TObject*)
{
    // The new row needs a stored tax table, so a pending one is posted and put back into edit for
    // the user to go on. F5 - Cancelar then reverts only what is typed after this point.
    if (tbImpostos->State() == dsInsert || tbImpostos->State() == dsEdit) {
        tbImpostos->Post();
        tbImpostos->Edit();
    }
    ReloadPisCofins();
    // Counted after the reload, so it covers the rows stored for this tax table; the defaults
    // offered depend on it.
    const int existing = tbPisCofins->RecordCount();
    // Set aside because the defaults replace the whole of row_, including the table it belongs to.
    const int table = row_.taxTable;
    row_ = catalog::PisCofinsDefaults(existing);
    row_.taxTable = table;
    ShowRowValues();
    // Called explicitly, as filling the fields does not count as typing and leaves the row out of
    // edit.
    PisCofinsButtons(true);
    // With 3 rows stored the cursor goes to the situation; with 4 or more it goes to the tax.
    if (existing < 4) cbCst->SetFocus();
    else cbImposto->SetFocus();
}

// Reads the unbound fields into row_, lets the catalog rules check and store it, and then shows
// the stored row. A refusal keeps everything typed on screen.
void TcadTabelaImpostosF::suiButton17Click(TObject*)
{
    // A row typed while the tax table is new belongs to a table that must be stored first.
    if (tbImpostos->State() == dsInsert) {
        tbImpostos->Post();
        tbImpostos->Edit();
    }
    row_.tax = cbImposto->Text();
    row_.direction = suiDBComboBox8->Text();
    row_.situation = cbCst->Text();
    double rate = 0;
    // Text that is no number counts as missing, while a typed 0 is accepted here as a rate.
    const bool rateMissing = !rtl::TryStrToFloat(edIncidencia->Text().trimmed(), rate);
    row_.rate = rate;
    row_.start = TaxScreenDate(edInicio->Text());
    row_.end = TaxScreenDate(edFim->Text());
    // Tells a blank end, which is allowed, from one that cannot be read: "31/13/2024" is refused,
    // an empty field is not.
    const bool badEnd = !edFim->Text().trimmed().isEmpty() && !row_.end.isValid();
    try {
        // Thrown as the same exception the rules use, so the screen's own checks and theirs share
        // one way of refusing. Errors of other kinds pass through to the caller.
        if (rateMissing || badEnd) throw catalog::PisCofinsRefused(catalog::kRequiredFieldsMessage);
        catalog::SavePisCofinsRow(*db_, row_);
    } catch (const catalog::PisCofinsRefused& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        if (e.Message() == catalog::kPeriodInUseMessage) cbImposto->SetFocus();
        // Keeps the row pending, which is also how suiButton3Click learns that the save did not go
        // through.
        PisCofinsButtons(true);
        return;
    }
    // Copied before the reload, because ShowPisCofinsRow overwrites row_ with the first row read.
    const int key = row_.key;
    ReloadPisCofins();
    tbPisCofins->Locate(QStringLiteral("COD_PISCOFINS"), key);
}

void TcadTabelaImpostosF::suiButton20Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Nothing typed has reached the database yet, so reading the rows again is enough to undo it.
    ReloadPisCofins();
}

void TcadTabelaImpostosF::suiButton18Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // row_ follows the grid outside an edit, and the button is enabled only then, so the key is
    // that of the selected row.
    db_->ExecSQL(QStringLiteral("DELETE FROM PISCOFINS WHERE COD_PISCOFINS = ?"), {row_.key});
    ReloadPisCofins();
}

void TcadTabelaImpostosF::suiDBComboBox8Change(TObject*)
{
    // Anything but ENTRADA, a blank direction included, gets the outgoing list.
    const QStringList& items = suiDBComboBox8->Text() == QLatin1String("ENTRADA") ? incoming_ : outgoing_;
    // Read before the list is cleared. A situation that the new list also has stays selected;
    // otherwise the index is -1 and nothing is.
    const QString keep = cbCst->Text();
    cbCst->Items().Clear();
    for (auto& i : items) cbCst->Items().Add(i);
    cbCst->SetItemIndex(cbCst->Items().IndexOf(keep));
}

void TcadTabelaImpostosF::ClampRateField(TDBEdit* edit)
{
    // In browse state the field cannot be written and nothing was typed, so there is nothing to
    // check.
    if (tbImpostos->State() != dsInsert && tbImpostos->State() != dsEdit) return;
    // The value checked must be the text just typed, not the one stored before.
    edit->UpdateRecord();
    TField* f = edit->Field();
    if (!f) return;
    const double v = f->AsFloat();
    // A rate that ClampTaxRate would alter is replaced by 0, and one it returns unchanged is left
    // alone.
    if (catalog::ClampTaxRate(v) != v) f->SetAsFloat(0);
}

void TcadTabelaImpostosF::suiDBEdit9Exit(TObject*) { ClampRateField(suiDBEdit9); }
void TcadTabelaImpostosF::suiDBEdit11Exit(TObject*) { ClampRateField(suiDBEdit11); }

// Escape goes back to the previous control and Delete selects the first entry, for bound and
// unbound lists alike.
void TcadTabelaImpostosF::suiDBComboBox3KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    auto* list = dynamic_cast<TComboBox*>(Sender);
    if (!list) return;
    if (Key == VK_ESCAPE) {
        Key = 0;
        SelectNext(list, false);
    } else if (Key == VK_DELETE) {
        Key = 0;
        // Setting the index from code does not raise Qt's activated signal, so it is emitted
        // below.
        list->SetItemIndex(0);
        // As the user's choice: a bound list writes its column, a row list puts the row into edit.
        emit list->activated(0);
    }
}

void TcadTabelaImpostosF::suiDBGrid4KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE && Key != VK_RETURN) return;
    // Taken before Key is zeroed: Enter moves on to the next control, Escape back to the previous
    // one.
    const bool forward = Key == VK_RETURN;
    Key = 0;
    SelectNext(suiDBGrid4, forward);
}
