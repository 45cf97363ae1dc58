#include "services/office/cadMalaDiretaNovaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEmail.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "services/office/GridExport.h"
#include "services/office/cadAniversariantesU.h"
#include "services/office/cadMalaDiretaRules.h"

#include <QCoreApplication>
#include <QPainter>
#include <QUrl>

namespace M = cadMalaDiretaRules;

namespace {

// The tick column's two pictures: a box, ticked or not.
QImage Tick(bool on)
{
    QImage img(14, 14, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, 13, 13);
    if (on) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(3, 7, 6, 10);
        p.drawLine(6, 10, 11, 3);
    }
    return img;
}

} // namespace

TcadMalaDiretaNovaF::TcadMalaDiretaNovaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadMalaDiretaNovaF"));
    SetCaption(QStringLiteral("Lançamento Múltiplo"));
    SetClientSize(900, 620);
    SetPosition(poScreenCenter);
    if (dadosF) {
        IniFile = FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0);
        Mail = dadosF->RERuZuze1;
        dadosF->PositionEmpresa();
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("FANTASIA"))) SenderName = f->AsString();
    }
    if (!Mail) {
        ownMail_ = std::make_unique<rvd::TRERuZuze>();
        Mail = ownMail_.get();
    }
    OpenWorkbook = [](const QString& path) { win::ShellExecute(QStringLiteral("open"), path); };

    lblGrupo = vcl::MakeLabel(this, QStringLiteral("Grupo de Clientes:"), {10, 10, 200, 16});
    FlatComboBox1 = vcl::Make<TComboBox>(this, QStringLiteral("FlatComboBox1"), {10, 28, 300, 24});
    FlatComboBox1->SetStyle(csDropDownList);
    FlatComboBox3 = vcl::Make<TComboBox>(this, QStringLiteral("FlatComboBox3"), {10, 28, 10, 24});
    FlatComboBox3->SetVisible(false);
    CheckBox1 =
        vcl::Make<TCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("Com e-mail"), {324, 30, 110, 22});
    CheckBox1->SetChecked(true);
    CheckBox2 =
        vcl::Make<TCheckBox>(this, QStringLiteral("CheckBox2"), QStringLiteral("Sem e-mail"), {440, 30, 110, 22});
    CheckBox2->SetChecked(true);
    FlatButton1 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("&Filtar"), {560, 24, 110, 30});
    Label4 = vcl::MakeLabel(this, QStringLiteral("Clientes Localizados: "), {680, 32, 210, 16});
    Label4->SetName(QStringLiteral("Label4"));

    qryClientes = new TQuery(db_);
    dsClientes = new TDataSource(qryClientes);
    suiCheckBox1 = vcl::Make<TCheckBox>(this, QStringLiteral("suiCheckBox1"), QString(), {29, 64, 18, 18});
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {10, 62, 880, 330});
    suiDBGrid1->SetDataSource(dsClientes);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("BO_SELECIONADO"), QStringLiteral(" "), 30);
    suiDBGrid1->AddColumn(QStringLiteral("COD_CLIENTE"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente"), 380);
    suiDBGrid1->AddColumn(QStringLiteral("EMAIL"), QStringLiteral("E-mail"), 300);
    suiDBGrid1->AddColumn(QStringLiteral("ENVIADO"), QStringLiteral("Enviado"), 70);
    suiCheckBox1->raise();

    vcl::MakeLabel(this, QStringLiteral("Assunto:"), {10, 400, 200, 16});
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetBounds(10, 418, 880, 24);
    vcl::MakeLabel(this, QStringLiteral("Corpo do e-mail"), {10, 448, 200, 16});
    Memo1 = vcl::Make<TMemo>(this, QStringLiteral("Memo1"), {10, 466, 880, 110});
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Enviar Email"), {650, 582, 120, 30});
    FlatButton39 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton39"), QStringLiteral("Exportar"), {776, 582, 114, 30});
    Label3 = vcl::MakeLabel(this, QStringLiteral("Obs: Clique com botão direito para mais opções"), {10, 590, 400, 16});
    Label3->SetName(QStringLiteral("Label3"));

    PopupMenu1 = new TPopupMenu(this);
    VerCadastro1 = PopupMenu1->Add(QStringLiteral("Ver Cadastro"));
    Marcarcomonoenviado1 = PopupMenu1->Add(QStringLiteral("Marcar como não enviado"));
    Marcartodoscomonoenviado1 = PopupMenu1->Add(QStringLiteral("Marcar todos como não enviado"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);

    OnShow = [this](TObject*) { FormShow(); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiDBGrid1->OnCellClick = [this](TColumn* c) { suiDBGrid1CellClick(c); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiCheckBox1->OnClick = [this](TObject* s) { suiCheckBox1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton39->OnClick = [this](TObject* s) { FlatButton39Click(s); };
    VerCadastro1->OnClick = [this](TObject* s) { VerCadastro1Click(s); };
    Marcarcomonoenviado1->OnClick = [this](TObject* s) { Marcarcomonoenviado1Click(s); };
    Marcartodoscomonoenviado1->OnClick = [this](TObject* s) { Marcartodoscomonoenviado1Click(s); };
    FlatComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        focusPreviousChild();
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState st) {
        if (column->FieldName() != QLatin1String("BO_SELECIONADO")) {
            suiDBGrid1->DefaultDrawColumnCell(rect, col, column, st);
            return;
        }
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (!canvas) return;
        canvas->Brush().SetColor(clWhite);
        canvas->FillRect(rect);
        const bool on = qryClientes->Active() && !qryClientes->IsEmpty() &&
                        qryClientes->FieldByName(QStringLiteral("BO_SELECIONADO"))->AsString() == QLatin1String("S");
        static const QImage ticked = Tick(true), unticked = Tick(false);
        canvas->Draw(rect.left() + 5, rect.top() + 1, on ? ticked : unticked);
    };
}

TcadMalaDiretaNovaF::~TcadMalaDiretaNovaF()
{
    qryClientes->Close();
    delete dsClientes;
    delete qryClientes;
}

void TcadMalaDiretaNovaF::FormShow()
{
    M::ClearTicks(*db_);
    FlatComboBox1->Items().Clear();
    FlatComboBox3->Items().Clear();
    FlatComboBox1->Items().Add(QStringLiteral("TODOS"));
    FlatComboBox3->Items().Add(QString());
    for (const M::TGroup& g : M::LoadGroups(*db_)) {
        FlatComboBox1->Items().Add(g.Description);
        FlatComboBox3->Items().Add(QString::number(g.Code));
    }
    FlatComboBox1->SetItemIndex(0);
}

void TcadMalaDiretaNovaF::FlatButton1Click(TObject*)
{
    M::ClearTicks(*db_);
    const int i = FlatComboBox1->ItemIndex();
    const bool grupo = i > 0;
    qryClientes->Close();
    qryClientes->SQL.SetText(M::ListSql(grupo, CheckBox1->Checked(), CheckBox2->Checked()));
    if (grupo) qryClientes->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(FlatComboBox3->Items()[i].toInt());
    qryClientes->Open();
    filtrado_ = true;
    Label4->SetCaption(QStringLiteral("Clientes Localizados: ") + QString::number(qryClientes->RecordCount()));
}

int TcadMalaDiretaNovaF::ClienteAtual() const
{
    if (!qryClientes->Active() || qryClientes->IsEmpty()) return 0;
    TField* f = qryClientes->FieldByName(QStringLiteral("COD_CLIENTE"));
    return f->IsNull() ? 0 : f->AsInteger();
}

void TcadMalaDiretaNovaF::Reabre()
{
    if (!filtrado_) return;
    const int codigo = ClienteAtual();
    qryClientes->Close();
    qryClientes->Open();
    if (codigo) qryClientes->Locate(QStringLiteral("COD_CLIENTE"), codigo);
}

void TcadMalaDiretaNovaF::Marca()
{
    const int codigo = ClienteAtual();
    if (!codigo) return;
    M::ToggleTick(*db_, codigo);
    Reabre();
}

void TcadMalaDiretaNovaF::suiDBGrid1CellClick(TColumn* Column)
{
    if (!Column || Column->FieldName() != QLatin1String("BO_SELECIONADO")) return;
    IgnorarMarcarTodos = true;
    suiCheckBox1->SetChecked(false);
    IgnorarMarcarTodos = false;
    Marca();
}

void TcadMalaDiretaNovaF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if ((Key != VK_RETURN && Key != VK_SPACE) || !qryClientes->Active()) return;
    Key = 0;
    Marca();
}

void TcadMalaDiretaNovaF::suiCheckBox1Click(TObject*)
{
    if (IgnorarMarcarTodos) return;
    if (suiCheckBox1->Checked() && qryClientes->Active()) {
        std::vector<int> codigos;
        for (qryClientes->First(); !qryClientes->Eof(); qryClientes->Next())
            codigos.push_back(qryClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger());
        M::TickAll(*db_, codigos);
    } else {
        M::ClearTicks(*db_);
    }
    Reabre();
}

void TcadMalaDiretaNovaF::FlatButton2Click(TObject*)
{
    const FuncoesU::TIniFiscal conta = FuncoesU::ReadIniFiscal(IniFile);
    std::vector<M::TRow> linhas;
    if (qryClientes->Active()) {
        for (qryClientes->First(); !qryClientes->Eof(); qryClientes->Next()) {
            auto texto = [this](const char* f) { return qryClientes->FieldByName(QLatin1String(f))->AsString(); };
            linhas.push_back({qryClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(), texto("NOME_RAZAO"),
                              texto("EMAIL"), texto("BO_SELECIONADO") == QLatin1String("S"),
                              !texto("ENVIADO").isEmpty()});
        }
    }
    const QString assunto = FlatEdit1->Text();
    const QStringList corpo = Memo1->Text().split(QLatin1Char('\n'));
    const int enviados = M::Send(*db_, linhas, [&](const QString& endereco, const QString& nome) {
        FuncoesU::TMailMessage m;
        m.To = endereco;
        m.ToName = nome;
        m.Subject = assunto;
        m.Body = corpo;
        // The outcome arrives after the screen may be gone: the application hears it.
        try {
            FuncoesU::SendMailInBackground(*Mail, conta, SenderName, m, QCoreApplication::instance(),
                                           [endereco](bool ok, const QString& erro) {
                                               if (!ok) M::FileFailure(endereco, erro);
                                           });
        } catch (const std::exception& e) {
            M::FileFailure(endereco, QString::fromUtf8(e.what()));
        }
    });
    Reabre();
    MessageDlg(M::CountMessage(enviados), mtInformation, {mbOK});
}

bool TcadMalaDiretaNovaF::ExportTo(const QString& path)
{
    // The tick column is headed by its field's name, the others by their titles.
    auto cabecalho = [](TColumn* c) {
        return c->FieldName() == QLatin1String("BO_SELECIONADO") ? GridExport::FieldName(c) : GridExport::Title(c);
    };
    QString erro;
    if (!GridExport::Write(*suiDBGrid1, *qryClientes, cabecalho, path, WorkbookCreated, &erro)) {
        MessageDlg(erro, mtError, {mbOK});
        return false;
    }
    return true;
}

void TcadMalaDiretaNovaF::FlatButton39Click(TObject*)
{
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\Mala Direta MIRAV.xlsx"));
    if (ExportTo(path) && OpenWorkbook) OpenWorkbook(path);
}

void TcadMalaDiretaNovaF::VerCadastro1Click(TObject*)
{
    const int codigo = ClienteAtual();
    if (!codigo) return;
    TCadClientesF cadastro(nullptr, db_);
    cadastro.CustomerToEdit = codigo;
    cadastro.ShowModal();
}

void TcadMalaDiretaNovaF::Marcarcomonoenviado1Click(TObject*)
{
    const int codigo = ClienteAtual();
    if (!codigo) return;
    M::MarkNotSent(*db_, codigo);
    Reabre();
}

void TcadMalaDiretaNovaF::Marcartodoscomonoenviado1Click(TObject*)
{
    M::MarkAllNotSent(*db_);
    Reabre();
}

namespace cadMalaDiretaNovaU {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadMalaDiretaNovaF"), [](TprincipalF&) {
        TcadMalaDiretaNovaF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadAniversariantesF"), [](TprincipalF&) {
        TcadAniversariantesF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadMalaDiretaNovaU
