/*
 * Screen for entering, changing and deleting energy, water and telephone bills, with a tree of the
 * stored ones by year, month and day. current_ is the code of the bill last shown, 0 for none, and
 * inserting_ decides whether saving adds a bill or changes current_. Opening the screen loads the
 * last bill, builds the tree and switches to a new entry; picking a day in the tree or cancelling
 * shows a stored bill for change. Fornecedor holds the supplier's code beside the name in
 * FlatEdit8, so both have to be set together.
 */
#include "fiscal/books/sped/cadEnergiaEletricaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/sped/cadEnergiaRows.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace R = cadSpedRules;

namespace {

const QString kRequired = QStringLiteral("Favor informar os campos obrigatórios");
// The date edit's empty state. It does not parse as a date, so DateOf fails on it and saving
// treats the date as missing.
const QString kBlankDate = QStringLiteral("  /  /  ");
// Follows the five type pictures, 0 to 4, so a bill's type is also its picture index. A sixth type
// would have to move it.
constexpr int kFolderImage = 5;

void Warn(const QString& text) { MessageDlg(text, mtWarning, {mbOK}); }

// Text that does not parse counts as zero, which is how an empty document total fails the required
// check in FlatButton1Click.
rtl::Currency Amount(const TFlatEdit* e)
{
    double v = 0;
    return rtl::TryStrToFloat(TCustomFlatEdit::NumberChars(e->Text()), v) ? rtl::Currency(v) : rtl::Currency(0);
}

bool DateOf(const TFlatEdit* e, rtl::TDateTime& day) { return rtl::TryStrToDate(e->Text().trimmed(), day); }

// The index of the item the combo's text is, -1 when it is none.
int Chosen(TComboBox* c)
{
    // The combos can be typed into, so the index may still name an earlier item. It counts only
    // while that item's text is the combo's text; otherwise the text is searched for.
    const int i = c->ItemIndex();
    return i >= 0 && c->Items().Strings(i) == c->Text() ? i : c->Items().IndexOf(c->Text());
}

// One picture per bill type and the folders' picture of the years and months.
QImage Picture(int index)
{
    if (index == kFolderImage) return QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16).toImage();
    static const QColor colours[] = {QColor(240, 190, 0), QColor(30, 120, 220), QColor(230, 100, 30),
                                     QColor(40, 160, 70), QColor(140, 70, 180)};
    static const char letters[] = "EAGTC";
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[index]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(letters[index])));
    return image;
}

} // namespace

TcadEnergiaEletricaF::TcadEnergiaEletricaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : dadosF->Dados), images_(std::make_unique<TImageList>(16, 16))
{
    SetName(QStringLiteral("cadEnergiaEletricaF"));
    SetCaption(QStringLiteral("CONTAS DE ENERGIA, ÁGUA E TELEFONE"));
    SetClientSize(790, 540);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    for (int i = 0; i <= kFolderImage; ++i) images_->Add(Picture(i));

    TreeView1 = vcl::Make<TTreeView>(this, QStringLiteral("TreeView1"), {8, 8, 200, 524});
    TreeView1->SetImages(images_.get());

    const int x = 218;
    suiRadioGroup1 = vcl::Make<TRadioGroup>(this, QStringLiteral("suiRadioGroup1"), {x, 4, 564, 50});
    suiRadioGroup1->SetCaption(QStringLiteral(" Conta de "));
    suiRadioGroup1->SetColumns(5);
    suiRadioGroup1->Items().Assign(R::kBillTypes);

    const vcl::TLabels label(this, 16, 250);
    auto edit = [this](const char* name, Tmiravtipo kind, vcl::TBounds b) {
        auto* e = vcl::Make<TFlatEdit>(this, QLatin1String(name), b);
        e->SetMirav_Tipo(kind);
        if (kind == Tmiravtipo::Numero) e->SetMirav_Casasdecimais(0);
        return e;
    };
    auto combo = [this](const char* name, const QStringList& items, vcl::TBounds b) {
        auto* c = new TComboBox(this);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDown);
        c->SetBounds(b.left, b.top, b.width, b.height);
        c->Items().Assign(items);
        return c;
    };

    label(QStringLiteral("Fornecedor *"), x, 62);
    FlatEdit8 = edit("FlatEdit8", Tmiravtipo::Texto, {x, 80, 460, 24});
    FlatEdit8->SetCharCase(ecUpperCase);
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("NOVO"), {x + 468, 80, 96, 24});
    label(QStringLiteral("Nº Docto. *"), x, 112, 150);
    FlatEdit1 = edit("FlatEdit1", Tmiravtipo::Numero, {x, 130, 150, 24});
    label(QStringLiteral("Data da conta: *"), x + 170, 112, 150);
    FlatEdit15 = edit("FlatEdit15", Tmiravtipo::Data, {x + 170, 130, 110, 24});

    const int c2 = x + 282;
    label(QStringLiteral("Valor Total do Desconto"), x, 162, 270);
    FlatEdit5 = edit("FlatEdit5", Tmiravtipo::Moeda, {x, 180, 170, 24});
    label(QStringLiteral("Valor Total do Documento Fiscal *"), c2, 162, 282);
    FlatEdit6 = edit("FlatEdit6", Tmiravtipo::Moeda, {c2, 180, 170, 24});
    label(QStringLiteral("Base de calculo do ICMS:"), x, 212, 270);
    FlatEdit7 = edit("FlatEdit7", Tmiravtipo::Moeda, {x, 230, 170, 24});
    label(QStringLiteral("Valor do ICMS:"), c2, 212, 170);
    FlatEdit9 = edit("FlatEdit9", Tmiravtipo::Moeda, {c2, 230, 170, 24});
    label(QStringLiteral("Alíquota ICMS:"), c2 + 180, 212, 100);
    FlatEdit10 = edit("FlatEdit10", Tmiravtipo::Numero, {c2 + 180, 230, 80, 24});
    label(QStringLiteral("Base de calculo do ICMS ST:"), x, 262, 270);
    FlatEdit11 = edit("FlatEdit11", Tmiravtipo::Moeda, {x, 280, 170, 24});
    label(QStringLiteral("Valor do ICMS ST:"), c2, 262, 170);
    FlatEdit12 = edit("FlatEdit12", Tmiravtipo::Moeda, {c2, 280, 170, 24});
    label(QStringLiteral("Valor do PIS:"), x, 312, 270);
    FlatEdit13 = edit("FlatEdit13", Tmiravtipo::Moeda, {x, 330, 170, 24});
    label(QStringLiteral("Valor do COFINS:"), c2, 312, 170);
    FlatEdit14 = edit("FlatEdit14", Tmiravtipo::Moeda, {c2, 330, 170, 24});

    LabelLigacao =
        vcl::Make<TLabel>(this, QStringLiteral("LabelLigacao"), QStringLiteral("Tipo de Ligação"), {x, 362, 150, 16});
    FlatComboBox4 = combo("FlatComboBox4", R::BillConnections().Codes, {x, 380, 70, 24});
    Label12 = vcl::Make<TLabel>(this, QStringLiteral("Label12"), QString(), {x + 80, 384, 200, 16});
    LabelTensao =
        vcl::Make<TLabel>(this, QStringLiteral("LabelTensao"), QStringLiteral("Grupo de Tensão"), {x, 412, 150, 16});
    FlatComboBox5 = combo("FlatComboBox5", R::VoltageGroups().Codes, {x, 430, 480, 24});

    suiButton3 = vcl::Make<TButton>(this, QStringLiteral("suiButton3"), QStringLiteral("F2 Novo"), {x, 498, 132, 32});
    suiButton4 =
        vcl::Make<TButton>(this, QStringLiteral("suiButton4"), QStringLiteral("F3 Excluir"), {x + 144, 498, 132, 32});
    FlatButton1 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("F4 Salvar"), {x + 288, 498, 132, 32});
    suiButton2 =
        vcl::Make<TButton>(this, QStringLiteral("suiButton2"), QStringLiteral("F5 Cancelar"), {x + 432, 498, 132, 32});

    // The codes the screen keeps at their defaults, and the fixed CFOP and CST, are not shown.
    auto hidden = [](QWidget* w) { w->setVisible(false); };
    const vcl::TLabels note(this, 16, 500);
    hidden(note(QStringLiteral("Situação do Documento"), x, 560));
    FlatComboBox1 = combo("FlatComboBox1", R::BillSituations().Codes, {x, 578, 70, 24});
    Label2 = vcl::Make<TLabel>(this, QStringLiteral("Label2"), QString(), {x + 80, 582, 480, 16});
    hidden(note(QStringLiteral("Emitente"), x, 610));
    FlatComboBox2 = combo("FlatComboBox2", R::BillIssuers().Codes, {x, 628, 70, 24});
    Label4 = vcl::Make<TLabel>(this, QStringLiteral("Label4"), QString(), {x + 80, 632, 480, 16});
    hidden(note(QStringLiteral("Classe de consumo de energia elétrica/gás/água"), x, 660));
    FlatComboBox3 = combo("FlatComboBox3", R::BillClasses().Codes, {x, 678, 70, 24});
    Label10 = vcl::Make<TLabel>(this, QStringLiteral("Label10"), QString(), {x + 80, 682, 480, 16});
    hidden(note(QStringLiteral("Valor Total Fornecido/Consumido"), x, 710));
    FlatEdit4 = edit("FlatEdit4", Tmiravtipo::Moeda, {x, 728, 170, 24});
    hidden(note(QStringLiteral("1253 - COMPRA DE ENERGIA ELÉTRICA POR ESTABELECIMENTO COMERCIAL"), x, 760));
    hidden(note(QStringLiteral("090 - NACIONAL"), x, 780));
    for (QWidget* w : std::initializer_list<QWidget*>{FlatComboBox1, Label2, FlatComboBox2, Label4, FlatComboBox3,
                                                      Label10, FlatEdit4})
        hidden(w);

    // Handlers are attached once the controls exist and hold their first contents, since one event
    // can touch several controls: the type click enables or disables five.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    TreeView1->OnChange = [this](TObject* s) { TreeView1Change(s); };
    suiRadioGroup1->OnClick = [this](TObject* s) { suiRadioGroup1Click(s); };
    FlatEdit8->OnChange = [this](TObject* s) { FlatEdit8Change(s); };
    FlatEdit8->OnDblClick = [this](TObject* s) { FlatEdit8Change(s); };
    FlatEdit8->OnMouseMove = [this](TObject*, TShiftState, int, int) { FlatEdit8->SetHint(FlatEdit8->Text()); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatEdit9->OnExit = [this](TObject* s) { FlatEdit9Exit(s); };
    FlatEdit15->OnExit = [this](TObject* s) { FlatEdit15Exit(s); };
    for (TComboBox* c : {FlatComboBox1, FlatComboBox2, FlatComboBox3, FlatComboBox4, FlatComboBox5}) {
        c->OnChange = [this, c](TObject*) { ComboChange(c); };
        c->OnExit = [this, c](TObject*) { ComboExit(c); };
    }
    DoCreate();
}

TcadEnergiaEletricaF::~TcadEnergiaEletricaF()
{
    // The form's child controls outlive its members, so the tree would be left with a destroyed
    // image list and a handler into a half destroyed form. Both are detached first.
    TreeView1->OnChange = nullptr;
    TreeView1->SetImages(nullptr);
}

// ---- Showing a bill ---------------------------------------------------------------------------

void TcadEnergiaEletricaF::FormShow(TObject*)
{
    // The last bill is loaded so that its supplier and type stay as the start of the new entry.
    // The default codes are set after CarregaDados, which would overwrite them with the bill's
    // own, and StartNew comes last so the screen ends ready for a new bill.
    current_ = cadEnergiaRows::LastBill(*db_);
    CarregaDados();
    FlatComboBox1->SetText(QStringLiteral("00"));
    FlatComboBox2->SetText(QStringLiteral("1"));
    FlatComboBox3->SetText(QStringLiteral("01"));
    FlatComboBox4->SetText(QStringLiteral("2"));
    FlatComboBox5->SetText(QStringLiteral("07 - B1 - RESIDENCIAL 07"));
    for (TComboBox* c : {FlatComboBox1, FlatComboBox2, FlatComboBox3, FlatComboBox4}) ComboChange(c);
    arvore();
    StartNew();
    suiRadioGroup1->SetFocus();
}

// FlatEdit8's OnChange opens the supplier lookup, so text set by code raises settingSupplier_ to
// keep that modal window from appearing.
void TcadEnergiaEletricaF::SetSupplierText(const QString& text)
{
    settingSupplier_ = true;
    FlatEdit8->SetText(text);
    settingSupplier_ = false;
}

void TcadEnergiaEletricaF::CarregaDados()
{
    R::TBill b;
    // No code or a failed load shows an empty bill. b is reset so that nothing a failed load may
    // have put in it reaches the screen.
    if (current_ <= 0 || !cadEnergiaRows::Load(*db_, current_, b)) {
        current_ = 0;
        b = R::TBill();
    }
    FlatComboBox1->SetText(b.Situacao);
    FlatComboBox2->SetText(b.Emitente);
    FlatComboBox3->SetText(b.Classe);
    FlatComboBox4->SetText(b.TpLigacao);
    FlatComboBox5->SetText(b.GrupoTensao);
    for (TComboBox* c : {FlatComboBox1, FlatComboBox2, FlatComboBox3, FlatComboBox4}) ComboChange(c);
    Fornecedor = current_ > 0 ? b.CodCliente : -1;
    SetSupplierText(current_ > 0 ? cadEnergiaRows::SupplierName(*db_, b.CodCliente) : QString());
    FlatEdit1->SetText(b.Documento);
    FlatEdit15->SetText(current_ > 0 && b.Data > 0 ? rtl::DateToStr(b.Data) : kBlankDate);
    const std::pair<TFlatEdit*, rtl::Currency> amounts[] = {
        {FlatEdit4, b.VlConsumido}, {FlatEdit5, b.VlDesconto}, {FlatEdit6, b.VlDocumento},
        {FlatEdit7, b.BcIcms},      {FlatEdit9, b.VlIcms},     {FlatEdit11, b.BcIcmsSt},
        {FlatEdit12, b.VlIcmsSt},   {FlatEdit13, b.VlPis},     {FlatEdit14, b.VlCofins}};
    for (const auto& [e, v] : amounts) e->SetText(R::Money(v));
    FlatEdit10->SetText(R::Masked(QStringLiteral("0"), b.PcIcms));
    // A type outside 0 to 4 shows as the first one. The click handler is then called directly, so
    // the energy fields match the type even if setting the index raises no event.
    suiRadioGroup1->SetItemIndex(b.Tipo >= 0 && b.Tipo < 5 ? b.Tipo : 0);
    suiRadioGroup1Click(suiRadioGroup1);
}

// Rebuilds the tree in one pass, opening a year or month node when the date moves on. It counts on
// TreeRows giving the rows in date order; otherwise a year could appear more than once.
void TcadEnergiaEletricaF::arvore()
{
    TreeView1->Clear();
    TTreeNode *year = nullptr, *month = nullptr;
    int lastYear = 0, lastMonth = 0;
    for (const cadEnergiaRows::TTreeRow& r : cadEnergiaRows::TreeRows(*db_)) {
        int y = 0, m = 0, d = 0;
        rtl::DecodeDate(r.Data, y, m, d);
        if (!year || y != lastYear) {
            year = TreeView1->AddChild(nullptr, QString::number(y));
            year->SetImageIndex(kFolderImage);
        }
        // The year is compared as well, because January 2023 followed by January 2024 has the same
        // month number. lastYear is still the previous row's here, as it is updated only at the
        // end of the loop.
        if (!month || y != lastYear || m != lastMonth) {
            month = TreeView1->AddChild(year, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
            month->SetImageIndex(kFolderImage);
        }
        TTreeNode* leaf = TreeView1->AddChild(month, rtl::DateToStr(r.Data));
        // The leaf keeps no bill code: its date text and this picture index are the key
        // TreeView1Change searches with.
        leaf->SetImageIndex(r.Tipo);
        lastYear = y;
        lastMonth = m;
    }
}

void TcadEnergiaEletricaF::TreeView1Change(TObject*)
{
    TTreeNode* node = TreeView1->Selected();
    // Years and months such as 2024 and 03 have no slash, so clicking them changes nothing; only
    // the day leaves go on.
    if (!node || !node->Text().contains(QLatin1Char('/'))) return;
    rtl::TDateTime day = 0;
    if (!rtl::TryStrToDate(node->Text(), day)) return;
    const int code = cadEnergiaRows::Find(*db_, day, node->ImageIndex());
    if (code <= 0) return;
    // Showing another bill leaves the new one being entered.
    inserting_ = false;
    current_ = code;
    CarregaDados();
}

// ---- Entering a bill --------------------------------------------------------------------------

void TcadEnergiaEletricaF::StartNew()
{
    // Only the entry fields are emptied. The supplier, the type, the combos and current_ stay, so
    // the next bill can follow for the same supplier and cancelling returns to the bill shown
    // before.
    inserting_ = true;
    FlatEdit15->SetText(kBlankDate);
    FlatEdit1->SetText(QString());
    for (TFlatEdit* e :
         {FlatEdit4, FlatEdit5, FlatEdit6, FlatEdit7, FlatEdit9, FlatEdit11, FlatEdit12, FlatEdit13, FlatEdit14})
        e->SetText(QStringLiteral("0,00"));
    FlatEdit10->SetText(QStringLiteral("0"));
    suiRadioGroup1->SetFocus();
}

void TcadEnergiaEletricaF::suiButton3Click(TObject*) { StartNew(); }

// The connection and voltage fields are open for energy bills alone. Disabling does not clear
// them, and their text is saved with the other types too.
void TcadEnergiaEletricaF::suiRadioGroup1Click(TObject*)
{
    const bool energy = suiRadioGroup1->ItemIndex() == R::kBillEnergy;
    for (TControl* c :
         std::initializer_list<TControl*>{LabelLigacao, FlatComboBox4, Label12, LabelTensao, FlatComboBox5})
        c->SetEnabled(energy);
}

void TcadEnergiaEletricaF::FlatEdit8Change(TObject*)
{
    if (settingSupplier_) return;
    TcadBuscaClienteF lookup(this, db_);
    lookup.SuppliersOnly = true;
    lookup.suiEdit1->SetText(FlatEdit8->Text());
    lookup.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    // Code and name are both taken from the lookup, however it was closed, so the name shown and
    // the code saved stay a pair.
    Fornecedor = lookup.CustomerCode;
    SetSupplierText(lookup.CustomerName);
    FlatEdit8->SetHint(FlatEdit8->Text());
}

void TcadEnergiaEletricaF::FlatButton2Click(TObject*)
{
    // The customer window opens in supplier mode. What is entered there is not brought back; the
    // supplier is still picked through FlatEdit8.
    TCadClientesF form(this, db_);
    form.SupplierMode = true;
    form.ShowModal();
}

void TcadEnergiaEletricaF::FlatEdit9Exit(TObject*)
{
    // The rate is worked out from the ICMS value and its base when the value field is left,
    // replacing a rate typed by hand. Changing the base alone leaves it as it was.
    FlatEdit10->SetText(QString::number(R::BillRate(Amount(FlatEdit9), Amount(FlatEdit7))));
}

void TcadEnergiaEletricaF::FlatEdit15Exit(TObject*)
{
    rtl::TDateTime day = 0;
    // Checked for new bills only, as a stored bill would find itself. The type is part of the
    // search, so an energy and a water bill may share a day.
    if (!inserting_ || !DateOf(FlatEdit15, day)) return;
    if (cadEnergiaRows::Find(*db_, day, suiRadioGroup1->ItemIndex()) > 0) {
        Warn(QStringLiteral("Já existe este tipo de conta lançada nesta data!"));
        FlatEdit15->SetFocus();
    }
}

const R::TCodeList& TcadEnergiaEletricaF::CodesOf(TComboBox* c) const
{
    if (c == FlatComboBox1) return R::BillSituations();
    if (c == FlatComboBox2) return R::BillIssuers();
    if (c == FlatComboBox3) return R::BillClasses();
    if (c == FlatComboBox4) return R::BillConnections();
    return R::VoltageGroups();
}

// The voltage combo has no label, since its items already carry the description, and the null
// makes ComboChange skip it.
TLabel* TcadEnergiaEletricaF::DescriptionOf(TComboBox* c) const
{
    if (c == FlatComboBox1) return Label2;
    if (c == FlatComboBox2) return Label4;
    if (c == FlatComboBox3) return Label10;
    if (c == FlatComboBox4) return Label12;
    return nullptr;
}

void TcadEnergiaEletricaF::ComboChange(TComboBox* c)
{
    TLabel* label = DescriptionOf(c);
    if (!label) return;
    const int i = Chosen(c);
    const QStringList& descriptions = CodesOf(c).Descriptions;
    label->SetCaption(i >= 0 && i < descriptions.size() ? descriptions[i] : QString());
}

void TcadEnergiaEletricaF::ComboExit(TComboBox* c)
{
    if (Chosen(c) >= 0) {
        c->SetItemIndex(Chosen(c));
        ComboChange(c);
        return;
    }
    if (c == FlatComboBox2) {
        c->SetText(QString());
        Label4->SetCaption(QString());
        return;
    }
    // A negative index stands for no match and empties the combo. The last argument is true for
    // the voltage combo alone, whose items are longer than their code.
    const int i = R::TypedCode(c->Items().ToStringList(), c->Text().trimmed(), c == FlatComboBox5);
    if (i >= 0) c->SetItemIndex(i);
    else c->SetText(QString());
    ComboChange(c);
}

// ---- Saving and deleting --------------------------------------------------------------------

void TcadEnergiaEletricaF::FlatButton1Click(TObject*)
{
    rtl::TDateTime day = 0;
    bool numbered = false;
    // toInt fails on no digits and above 2147483647, so 3000000000 leaves numbered false, while
    // 12.345 is read as 12345.
    FuncoesU::OnlyDigits(FlatEdit1->Text()).toInt(&numbered);
    // A number too long for the column is refused like a missing one rather than stored cut.
    TControl* missing = FlatEdit8->Text().trimmed().isEmpty() || Fornecedor < 0 ? static_cast<TControl*>(FlatEdit8)
                        : !numbered                                             ? FlatEdit1
                        : !DateOf(FlatEdit15, day)                              ? FlatEdit15
                        : !(Amount(FlatEdit6) > rtl::Currency(0))               ? FlatEdit6
                                                                                : nullptr;
    // The checks run from the top of the form down and stop at the first gap, so the focus lands
    // there and nothing is written. A supplier name without a chosen code counts as missing.
    if (missing) {
        Warn(kRequired);
        missing->SetFocus();
        return;
    }
    R::TBill b;
    // An existing bill is read again first, so values this screen does not set keep what was
    // stored.
    if (!inserting_ && current_ > 0) cadEnergiaRows::Load(*db_, current_, b);
    else b = R::TBill();
    const int type = suiRadioGroup1->ItemIndex() >= 0 ? suiRadioGroup1->ItemIndex() : 0;
    b.CodCliente = Fornecedor;
    b.CodCfop = R::BillCfop(type);
    b.Data = rtl::DateOf(day);
    b.Cst = QStringLiteral("090");
    b.Situacao = FlatComboBox1->Text();
    b.Emitente = FlatComboBox2->Text();
    b.Classe = FlatComboBox3->Text();
    b.TpLigacao = FlatComboBox4->Text();
    // Keeps the code alone: 07 - B1 - RESIDENCIAL 07 is saved as 07, and a combo already showing
    // just 07 gives the same.
    b.GrupoTensao = FlatComboBox5->Text().left(2);
    b.Documento = FuncoesU::OnlyDigits(FlatEdit1->Text());
    b.VlConsumido = Amount(FlatEdit4);
    b.VlDesconto = Amount(FlatEdit5);
    b.VlDocumento = Amount(FlatEdit6);
    b.BcIcms = Amount(FlatEdit7);
    b.VlIcms = Amount(FlatEdit9);
    b.PcIcms = Amount(FlatEdit10).ToDouble();
    b.BcIcmsSt = Amount(FlatEdit11);
    b.VlIcmsSt = Amount(FlatEdit12);
    b.VlPis = Amount(FlatEdit13);
    b.VlCofins = Amount(FlatEdit14);
    b.Tipo = type;
    // A new bill goes to Save with code 0, a changed one with its own. current_ then takes the
    // code b holds after Save, which is expected to have filled in the new one.
    if (inserting_) b.Codigo = 0;
    cadEnergiaRows::Save(*db_, b);
    current_ = b.Codigo;
    inserting_ = false;
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    arvore();
    StartNew();
}

void TcadEnergiaEletricaF::suiButton4Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja exluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Atenção")) != mrYes)
        return;
    // Decided before inserting_ is cleared below. During a new entry nothing is removed even after
    // a yes; the entry is only emptied. To be deleted, a bill first has to be shown from the tree
    // or by cancelling.
    const bool deleted = !inserting_ && current_ > 0;
    if (deleted) cadEnergiaRows::Remove(*db_, current_);
    inserting_ = false;
    current_ = deleted ? cadEnergiaRows::LastBill(*db_) : current_;
    CarregaDados();
    StartNew();
    if (deleted) arvore();
}

void TcadEnergiaEletricaF::suiButton2Click(TObject*)
{
    // The typed entry is dropped and the bill in current_ is shown again, now open for change:
    // saving next updates it instead of adding one.
    inserting_ = false;
    CarregaDados();
}

void TcadEnergiaEletricaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    auto press = [&Key](TButton* b) {
        // Clearing the key keeps it from being handled further by the focused control, also when
        // the button is disabled.
        Key = 0;
        if (b->Enabled()) b->Click();
    };
    switch (Key) {
    case VK_F2: press(suiButton3); break;
    case VK_F3: press(suiButton4); break;
    case VK_F4:
        // Alt+F4 is left alone so it still closes the window instead of saving.
        if (!Shift.Contains(ssAlt)) press(FlatButton1);
        break;
    case VK_F5: press(suiButton2); break;
    default: break;
    }
}
