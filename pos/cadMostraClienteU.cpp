/*
 * Looks up the customer holding a card number and shows the record read-only, so that the operator
 * can answer yes or no. One query feeds the bound boxes and the photo through one data source.
 * OpenCard reopens that query for a new card, and a data change recolours the status box through
 * ShowStatus. The answer stays in Authorized for the caller to read once the form has closed.
 */
#include "pos/cadMostraClienteU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {
constexpr TColor kActiveGreen = 0x00C000;
}

TcadMostraClienteF::TcadMostraClienteF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadMostraClienteF"));
    SetCaption(QStringLiteral("Identificação"));
    SetClientSize(520, 400);
    SetPosition(poScreenCenter);
    qryCliente = new TQuery(db_);
    // TELEFONE is the mobile number, or the home number when the mobile one comes out null.
    // edtTelefone binds to this alias, so both names must change together.
    qryCliente->SQL.SetText(
        QStringLiteral("select clientes.cod_cliente, clientes.cli_status, clientes.nome_razao, clientes.cpf_cnpj, "
                       "coalesce(nullif(trim(clientes.celular), ''), clientes.telefone_residencial) as telefone, "
                       "clientes.observacao, clientes.cli_foto "
                       "from clientes where clientes.comanda_numero = :pComanda"));
    dsCliente = new TDataSource(qryCliente);
    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(8, 8, 504, 320);
    tsDados = new TTabSheet(PageControl1);
    tsDados->SetCaption(QStringLiteral("Cliente"));
    tsFoto = new TTabSheet(PageControl1);
    tsFoto->SetCaption(QStringLiteral("Foto"));
    // The caption goes at y and the box 18 pixels lower: y = 58 places the name box at 76. column
    // must be a name the select above returns.
    auto field = [this](const char* name, const char* column, const QString& caption, int x, int y, int w) {
        auto* l = new TLabel(tsDados);
        l->SetCaption(caption);
        l->SetLeft(x);
        l->SetTop(y);
        auto* e =
            vcl::MakeBound<TDBEdit>(tsDados, QLatin1String(name), dsCliente, QLatin1String(column), {x, y + 18, w, 24});
        e->SetReadOnly(true);
        return e;
    };
    edtCpfCnpj = field("edtCpfCnpj", "CPF_CNPJ", QStringLiteral("C.P.F. / C.N.P.J."), 8, 8, 200);
    edtTelefone = field("edtTelefone", "TELEFONE", QStringLiteral("Telefone"), 220, 8, 160);
    edtNome = field("edtNome", "NOME_RAZAO", QStringLiteral("Nome"), 8, 58, 480);
    auto* l = new TLabel(tsDados);
    l->SetCaption(QStringLiteral("Observações"));
    l->SetLeft(8);
    l->SetTop(108);
    memObservacao = new TDBMemo(tsDados);
    memObservacao->SetName(QStringLiteral("memObservacao"));
    memObservacao->SetDataSource(dsCliente);
    memObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
    memObservacao->SetReadOnly(true);
    memObservacao->SetBounds(8, 126, 480, 90);
    edtSituacao = field("edtSituacao", "CLI_STATUS", QStringLiteral("Situação"), 8, 224, 160);
    imgFoto = new TDBImage(tsFoto);
    imgFoto->SetName(QStringLiteral("imgFoto"));
    imgFoto->SetDataSource(dsCliente);
    imgFoto->SetDataField(QStringLiteral("CLI_FOTO"));
    imgFoto->SetBounds(8, 8, 300, 270);
    lblAutorizar = new TLabel(this);
    lblAutorizar->SetCaption(QStringLiteral("Autorizar?"));
    lblAutorizar->Font().SetSize(14);
    lblAutorizar->SetBounds(8, 346, 150, 28);
    btnSim = new TButton(this);
    btnSim->SetName(QStringLiteral("btnSim"));
    btnSim->SetCaption(QStringLiteral("&SIM"));
    btnSim->SetBounds(230, 338, 136, 44);
    btnNao = new TButton(this);
    btnNao->SetName(QStringLiteral("btnNao"));
    btnNao->SetCaption(QStringLiteral("&NÃO"));
    btnNao->SetBounds(376, 338, 136, 44);
    // Only this button sets Authorized; closing the form in another way keeps the 0 it started
    // with.
    btnSim->OnClick = [this](TObject*) {
        Authorized = 1;
        Close();
    };
    btnNao->OnClick = [this](TObject*) { Close(); };
    dsCliente->OnDataChange = [this](TDataSource*, TField*) { ShowStatus(); };
}

TcadMostraClienteF::~TcadMostraClienteF()
{
    // Tearing down the controls or the source may still report a data change, and ShowStatus would
    // then touch a deleted edtSituacao.
    dsCliente->OnDataChange = nullptr;
    // Only direct children are listed, because each one deletes its own children and a nested one
    // would be freed twice. The bound controls go first, then their source, then the query under
    // it.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete dsCliente;
    delete qryCliente;
}

bool TcadMostraClienteF::OpenCard(const QString& cardNumber)
{
    qryCliente->Close();
    qryCliente->ParamByName(QStringLiteral("pComanda")).SetAsString(cardNumber);
    qryCliente->Open();
    ShowStatus();
    return !qryCliente->IsEmpty();
}

void TcadMostraClienteF::ShowStatus()
{
    // A closed query counts as not active, and testing that first avoids asking it for a field.
    const bool active = qryCliente->Active() &&
                        qryCliente->FieldByName(QStringLiteral("CLI_STATUS"))->AsString() == QLatin1String("ATIVO");
    edtSituacao->SetColor(active ? kActiveGreen : clRed);
}
