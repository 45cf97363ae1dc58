#include "consoles/browser/cadSelecionaUsuarioU.h"

#include "consoles/browser/PesqVendaRulesAcoes.h"
#include "core/DadosU.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

TcadSelecionaUsuarioF* cadSelecionaUsuarioF = nullptr;

TcadSelecionaUsuarioF::TcadSelecionaUsuarioF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadSelecionaUsuarioF"));
    SetCaption(QStringLiteral("Troca de Usuário"));
    SetClientSize(300, 120);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Usuário"));
    Label1->SetBounds(12, 10, 200, 18);
    cbUsuario = new TComboBox(this);
    cbUsuario->SetName(QStringLiteral("cbUsuario"));
    cbUsuario->SetStyle(csDropDownList);
    cbUsuario->SetBounds(12, 30, 276, 26);
    cbCodigos = new TComboBox(this);
    cbCodigos->SetName(QStringLiteral("cbCodigos"));
    cbCodigos->SetStyle(csDropDownList);
    cbCodigos->SetBounds(12, 30, 50, 26);
    cbCodigos->SetVisible(false);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("F4 - SALVAR"));
    btnSalvar->SetBounds(168, 72, 120, 36);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    DoCreate();
}

void TcadSelecionaUsuarioF::FormShow(TObject*)
{
    cbUsuario->Items().Clear();
    cbCodigos->Items().Clear();
    int escolhido = -1;
    for (const PesqVendaRules::TUsuarioAtivo& u : PesqVendaRules::UsuariosAtivos(*db_)) {
        if (u.Codigo == UsuarioAtual) escolhido = cbUsuario->Items().Count();
        cbUsuario->Items().Add(u.Login);
        cbCodigos->Items().Add(QString::number(u.Codigo));
    }
    cbUsuario->SetItemIndex(escolhido);
    if (cbUsuario->CanFocus()) cbUsuario->SetFocus();
}

void TcadSelecionaUsuarioF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN || Key == VK_F4) {
        Key = 0;
        btnSalvar->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadSelecionaUsuarioF::btnSalvarClick(TObject*)
{
    const int i = cbUsuario->ItemIndex();
    if (i < 0 || i >= cbCodigos->Items().Count()) return;
    const int usuario = cbCodigos->Items()[i].toInt();
    const int quem = dadosF ? dadosF->UserCode : 0;
    const PesqVendaRules::TTrocaUsuario r = PesqVendaRules::TrocaUsuario(
        *db_, VendaAlvo, usuario, {quem, Autorizou ? Autorizou : quem, QDateTime::currentDateTime()});
    if (!r.Recusa.isEmpty()) {
        MessageDlg(r.Recusa, mtWarning, {mbOK});
        return;
    }
    if (!r.Feito) return;
    Salvou = true;
    SetModalResult(mrOk);
}
