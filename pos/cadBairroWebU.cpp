/*
 * Gathers the web export's settings from two stores, the EMPRESA row and the installation's ini
 * file, into one TWebSettings and copies that into a TZConnection. The dialog edits only the
 * EMPRESA half; database name, port and CA file are read from the ini and not written here. The
 * connection test lays the typed values over the loaded settings and saves nothing, so tested
 * values reach the row only through the save button.
 */
#include "pos/cadBairroWebU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace cadBairroRules {

// Without a company row, host, user and password stay empty and Complete() is false, while
// database, port and CA file are still filled from the ini or its defaults.
TWebSettings LoadWebSettings(TDatabase& db)
{
    TWebSettings s;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT BAIRRO_HOSTNAME,BAIRRO_PASSWORD,BAIRRO_USER FROM EMPRESA"));
    q.SQL.Add(QStringLiteral("WHERE (EMPRESA.COD_EMPRESA = 1)"));
    q.Open();
    if (!q.IsEmpty()) {
        s.Host = q.FieldByName(QStringLiteral("BAIRRO_HOSTNAME"))->AsString().trimmed();
        s.User = q.FieldByName(QStringLiteral("BAIRRO_USER"))->AsString().trimmed();
        const QString stored = q.FieldByName(QStringLiteral("BAIRRO_PASSWORD"))->AsString();
        // A value not yet encrypted by the update still works; an altered one counts as none.
        s.Password = rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
    }
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    s.Database = ini.ReadString(QStringLiteral("BairrosWeb"), QStringLiteral("Database"), QStringLiteral("pedidos"));
    // Text that is not a number becomes 0 here; Configure later replaces 0 or a negative port with
    // 3306.
    s.Port = ini.ReadString(QStringLiteral("BairrosWeb"), QStringLiteral("Port"), QStringLiteral("3306")).toInt();
    s.CaFile = ini.ReadString(QStringLiteral("BairrosWeb"), QStringLiteral("CA"), FuncoesU::CaBundle());
    return s;
}

void SaveWebSettings(TDatabase& db, const QString& host, const QString& user, const QString& password)
{
    // Typed text is trimmed before it is stored: "  db1 " is written as "db1", and blanks alone
    // become null.
    auto orNull = [](const QString& v) { return v.trimmed().isEmpty() ? QVariant() : QVariant(v.trimmed()); };
    if (password.isEmpty()) {
        // BAIRRO_PASSWORD is left out of this statement, which is what keeps its stored value
        // untouched.
        db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET BAIRRO_HOSTNAME = ?, BAIRRO_USER = ? WHERE (COD_EMPRESA = 1)"),
                   {orNull(host), orNull(user)});
        return;
    }
    // Values bind to the question marks by position, so the list runs host, password, user, unlike
    // this function's parameters.
    db.ExecSQL(
        QStringLiteral(
            "UPDATE EMPRESA SET BAIRRO_HOSTNAME = ?, BAIRRO_PASSWORD = ?, BAIRRO_USER = ? WHERE (COD_EMPRESA = 1)"),
        {orNull(host), rvd::EncryptSecret(password), orNull(user)});
}

void Configure(TZConnection& c, const TWebSettings& s)
{
    // An open connection is closed before its settings change; the caller has to call Connect
    // itself afterwards.
    c.Disconnect();
    c.HostName = s.Host;
    c.User = s.User;
    c.Password = s.Password;
    c.Database = s.Database;
    c.Port = s.Port > 0 ? s.Port : 3306;
    c.CaFile = s.CaFile;
    c.TimeoutSeconds = 5;
}

} // namespace cadBairroRules

namespace BR = cadBairroRules;

// With a null db the main data module is dereferenced, so dadosF must exist by then.
TcadBairroWebF::TcadBairroWebF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBairroWebF"));
    SetCaption(QStringLiteral("Bairros WEB"));
    SetClientSize(420, 190);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto box = [this](const char* name, const QString& caption, int top) {
        auto* l = new TLabel(this);
        l->SetCaption(caption);
        l->SetBounds(12, top + 4, 90, 18);
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetBounds(104, top, 300, 26);
        return e;
    };
    FlatEdit1 = box("FlatEdit1", QStringLiteral("Hostname:"), 14);
    FlatEdit2 = box("FlatEdit2", QStringLiteral("Password:"), 50);
    FlatEdit2->SetPasswordChar(QLatin1Char('*'));
    FlatEdit3 = box("FlatEdit3", QStringLiteral("User:"), 86);
    auto button = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 134, 190, 40});
    };
    suiButton1 = button("suiButton1", QStringLiteral("F4 - Salvar"), 12);
    suiButton2 = button("suiButton2", QStringLiteral("F3 - Testar Conexão"), 214);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    // Comes last, once the controls and handlers above are in place.
    DoCreate();
}

TcadBairroWebF::~TcadBairroWebF() = default;

void TcadBairroWebF::FormShow(TObject*)
{
    const BR::TWebSettings s = BR::LoadWebSettings(*db_);
    FlatEdit1->SetText(s.Host);
    FlatEdit3->SetText(s.User);
    // The stored password never comes back to the screen; the hint says whether there is one.
    FlatEdit2->SetText(QString());
    FlatEdit2->SetHint(s.Password.isEmpty() ? QString()
                                            : QStringLiteral("Senha gravada: deixe em branco para mantê-la"));
    FlatEdit1->SetFocus();
}

void TcadBairroWebF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is left out so that it still reaches the window as its close key.
    TButton* target = (Key == VK_F4 && !Shift.Contains(ssAlt)) ? suiButton1 : Key == VK_F3 ? suiButton2 : nullptr;
    if (!target) return;
    // The key is consumed even when its button is disabled.
    Key = 0;
    if (target->Enabled()) target->Click();
}

void TcadBairroWebF::suiButton1Click(TObject*)
{
    // If saving raises, the two steps below are not reached, so the dialog stays open with what
    // was typed.
    BR::SaveWebSettings(*db_, FlatEdit1->Text(), FlatEdit3->Text(), FlatEdit2->Text());
    FlatEdit2->SetText(QString());
    Close();
}

void TcadBairroWebF::suiButton2Click(TObject*)
{
    // Owns the temporary connection and frees it on return; it stays empty when the caller
    // supplied Connection, which is not deleted here.
    std::unique_ptr<TZConnection> own;
    TZConnection* c = Connection;
    if (!c) {
        own = std::make_unique<TZConnection>();
        c = own.get();
    }
    BR::TWebSettings s = BR::LoadWebSettings(*db_);
    s.Host = FlatEdit1->Text().trimmed();
    s.User = FlatEdit3->Text().trimmed();
    // The typed password wins and is not trimmed; with an empty box the one loaded from the row is
    // tested.
    if (!FlatEdit2->Text().isEmpty()) s.Password = FlatEdit2->Text();
    BR::Configure(*c, s);
    bool ok = true;
    try {
        c->Connect();
        c->Disconnect();
    } catch (const std::exception&) {
        // Whatever the cause, the message never carries the server's text or the credentials.
        ok = false;
    }
    // Runs after success and failure alike, because a supplied connection outlives this method. It
    // keeps the tested host and user, so it needs Configure again before its next use.
    c->Password.clear();
    if (ok) MessageDlg(QStringLiteral("Conectado com sucesso!"), mtInformation, {mbOK});
    else MessageDlg(QStringLiteral("Falha na conexão!"), mtError, {mbOK});
}
