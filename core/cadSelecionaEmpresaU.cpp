#include "core/cadSelecionaEmpresaU.h"

#include "core/CompanyChooser.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFileInfo>

TcadSelecionaEmpresaF* cadSelecionaEmpresaF = nullptr;

namespace {

QString ExistingFileInFolder(const QString& folder, const QString& name)
{
    QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return QString();
}

} // namespace

TcadSelecionaEmpresaF::TcadSelecionaEmpresaF(QWidget* owner, TdadosF* dados)
    : TForm(owner), dados_(dados ? *dados : *dadosF)
{
    setObjectName(QStringLiteral("cadSelecionaEmpresaF"));
    SetCaption(QStringLiteral("Seleciona empresa (cadSelecionaEmpresaF)"));
    SetClientSize(420, 170);
    SetPosition(poScreenCenter);

    const vcl::TLabels label(this, 18, 70);
    label(QStringLiteral("Empresa:"), 10, 14);
    suiComboBox8 = new TComboBox(this);
    suiComboBox8->SetName(QStringLiteral("suiComboBox8"));
    suiComboBox8->SetStyle(csDropDownList);
    suiComboBox8->SetBounds(80, 10, 330, 24);
    TComboBox** hidden[] = {&suiComboBox1, &suiComboBox2, &suiComboBox3, &suiComboBox4,
                            &suiComboBox5, &suiComboBox6, &suiComboBox7};
    int n = 1;
    for (TComboBox** c : hidden) {
        *c = new TComboBox(this);
        (*c)->SetName(QStringLiteral("suiComboBox%1").arg(n++));
        (*c)->SetVisible(false);
    }
    label(QStringLiteral("Fantasia:"), 10, 48);
    FlatEdit47 = new TFlatEdit(this);
    FlatEdit47->SetName(QStringLiteral("FlatEdit47"));
    FlatEdit47->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit47->SetReadOnly(true);
    FlatEdit47->SetTabStop(false);
    FlatEdit47->SetBounds(80, 44, 330, 24);
    label(QStringLiteral("CNPJ:"), 10, 82);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit1->SetReadOnly(true);
    FlatEdit1->SetTabStop(false);
    FlatEdit1->SetBounds(80, 78, 200, 24);
    suiButton3 = new TButton(this);
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("OK"));
    suiButton3->SetBounds(320, 125, 90, 32);

    OnShow = [this](TObject* s) { FormShow(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiComboBox8->OnChange = [this](TObject* s) { suiComboBox8Change(s); };
    suiComboBox8->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiComboBox8KeyDown(s, k, sh); };
    cadSelecionaEmpresaF = this;
    DoCreate();
}

TcadSelecionaEmpresaF::~TcadSelecionaEmpresaF()
{
    if (cadSelecionaEmpresaF == this) cadSelecionaEmpresaF = nullptr;
}

void TcadSelecionaEmpresaF::FillFromFiles()
{
    suiComboBox8->Items().Clear();
    const QString folder = dados_.WorkingFolder();
    for (int position = 0; position < 5; ++position) {
        const QString path = ExistingFileInFolder(folder, DadosRules::ConfigFileForPosition(position));
        if (path.isEmpty()) continue;
        QStringList lines;
        try {
            lines = rtl::LoadFromFile(path, rtl::TEncoding::Auto);
        } catch (const rtl::Exception&) {
            continue;
        }
        for (const QString& entry : DadosRules::CompanyEntries(lines)) suiComboBox8->Items().Add(entry);
    }
}

void TcadSelecionaEmpresaF::FillFromCompanies()
{
    TComboBox* all[] = {suiComboBox8, suiComboBox1, suiComboBox2, suiComboBox3,
                        suiComboBox4, suiComboBox5, suiComboBox6, suiComboBox7};
    for (TComboBox* c : all) c->Items().Clear();
    // The selection reads its own cursor: the logged company's row must not move.
    TQuery own(dados_.Dados);
    if (SelectionMode) own.SQL.SetText(QStringLiteral("SELECT * FROM EMPRESA ORDER BY COD_EMPRESA"));
    TQuery* q = SelectionMode ? &own : dados_.qryEmpresa;
    if (!q->Active()) q->Open();
    const char* columns[] = {"COD_EMPRESA", "FANTASIA", "CNPJ", "CIOT_NR", "EMPRESA_CONT_COD_IBGE", "CIDADE", "ESTADO"};
    for (q->First(); !q->Eof(); q->Next()) {
        suiComboBox8->Items().Add(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        for (int i = 0; i < 7; ++i)
            all[i + 1]->Items().Add(q->FieldByName(QString::fromLatin1(columns[i]))->AsString());
    }
    q->First();
    if (!PreselectedCompany.isEmpty()) {
        int index = suiComboBox1->Items().IndexOf(rtl::Trim(PreselectedCompany));
        if (index < 0 && suiComboBox8->Items().Count() > 0) index = 0;
        suiComboBox8->SetItemIndex(index);
        suiComboBox8Change(suiComboBox8);
        suiComboBox8->SetDroppedDown(false);
        suiButton3->SetFocus();
    }
}

void TcadSelecionaEmpresaF::FormShow(TObject*)
{
    dados_.KeepEnterKey = false;
    if (CompanyMode || SelectionMode) FillFromCompanies();
    else FillFromFiles();
}

void TcadSelecionaEmpresaF::suiButton3Click(TObject*)
{
    const int index = suiComboBox8->ItemIndex();
    if (CompanyMode || SelectionMode) {
        if (suiComboBox8->Text().isEmpty() || index < 0) {
            MessageDlg(QStringLiteral("Favor selecionar uma empresa!"), mtInformation, {mbOK});
            suiComboBox8->SetFocus();
            return;
        }
        ChosenCompany = rtl::StrToIntDef(suiComboBox1->Items()[index], 0);
        if (CompanyMode) dados_.qryEmpresa->Locate(QStringLiteral("COD_EMPRESA"), ChosenCompany);
    } else if (index >= 0) {
        dados_.ConfigFileName = DadosRules::ConfigFileForPosition(index);
    }
    Confirmed = true;
    SetModalResult(mrOk);
    Close();
}

void TcadSelecionaEmpresaF::suiComboBox8Change(TObject*)
{
    const int index = suiComboBox8->ItemIndex();
    if (index < 0 || index >= suiComboBox2->Items().Count()) return;
    FlatEdit47->SetText(suiComboBox2->Items()[index]);
    const QString digits = FuncoesU::OnlyDigits(suiComboBox3->Items()[index]);
    FlatEdit1->SetText(digits.size() == 11 ? FuncoesU::FormatCpf(digits) : FuncoesU::FormatCnpj(digits));
}

void TcadSelecionaEmpresaF::suiComboBox8KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        suiButton3->Click();
    } else if (Key == VK_DELETE) {
        suiComboBox8->SetItemIndex(-1);
        FlatEdit47->Clear();
        FlatEdit1->Clear();
    }
}

void ChooseCompanyFile(TdadosF& dados)
{
    TcadSelecionaEmpresaF chooser(nullptr, &dados);
    chooser.ShowModal();
}
