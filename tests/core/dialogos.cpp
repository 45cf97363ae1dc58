// The small shared dialogs on screen: the input box, the boleto observation lines and the
// picture viewer.
#include "CoreFixture.h"
#include "core/cadConfigU.h"
#include "core/cadInputBoxU.h"
#include "core/cadTelaCheiaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>

namespace {

// Drives three dialogs through simulated typing, key presses, button clicks and timer ticks, and
// checks the results in their controls, the database and the clipboard. The input box and the
// boleto lines are tested through their outcome: a value and a confirmed flag, or a changed
// settings row. The picture viewer needs a fixture of its own, with a photo in the database and a
// query bound to the form. Its tests also follow who frees the form, which depends on AutoClose.
class DialogosTest : public vcltest::TScreenTest {};

TEST_F(DialogosTest, InputBoxMoneyCappedOnLeaving)
{
    // A MaxValue of 0 means no limit, so "150" stays 150,00; with a limit of 100 it drops to
    // 100,00, and exactly 100 is left alone.
    const struct {
        const char* typed;
        double maxValue;
        const char* shown;
    } cases[] = {{"150", 100, "100,00"}, {"150", 0, "150,00"}, {"80", 100, "80,00"}, {"100", 100, "100,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 / %2").arg(c.typed).arg(c.maxValue).toStdString());
        TcadInputBoxF f;
        f.Label1->SetCaption("Valor do desconto");
        f.FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
        f.MaxValue = c.maxValue;
        vcltest::ShowForm(&f);
        vcltest::Type(f.FlatEdit1, c.typed);
        // Moving the focus away is what formats and caps the value, so the text is read after
        // this.
        f.FlatButton15->SetFocus();
        EXPECT_EQ(f.FlatEdit1->Text(), c.shown);
    }
}

TEST_F(DialogosTest, InputBoxConfirmedOnlyByOk)
{
    for (bool money : {false, true}) {
        SCOPED_TRACE(money ? "Moeda" : "Texto");
        TcadInputBoxF escaped;
        if (money) escaped.FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
        // Queued before ShowModal, which blocks until the callback has closed the box. Text is
        // typed first, so that Escape has something to abandon.
        vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& f) {
            vcltest::Type(f.FlatEdit1, "12");
            vcltest::PressKey(f.FlatEdit1, VK_ESCAPE);
        });
        escaped.ShowModal();
        EXPECT_FALSE(escaped.Confirmed);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
    }

    TcadInputBoxF ok;
    vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& f) {
        vcltest::Type(f.FlatEdit1, "cliente desistiu");
        vcltest::Press(f.FlatButton15);
    });
    ok.ShowModal();
    EXPECT_TRUE(ok.Confirmed);
    // With no type set, the edit turns typed letters into capitals.
    EXPECT_EQ(ok.FlatEdit1->Text(), "CLIENTE DESISTIU");
}

TEST_F(DialogosTest, BoletoLinesEditTheSettingsRow)
{
    TStation st;
    st.WriteConfig();
    st.Open();
    // Opens a new query at each call, so the result is what the database holds and not what a form
    // still shows. A null column prints as nothing between the bars.
    const auto row = [&] {
        QStringList out;
        TQuery q(st.db->Database());
        q.SQL.SetText("SELECT COD_CONFIGURACAO, BOLETO_OBS_L1, BOLETO_OBS_L2, BOLETO_OBS_L3 FROM CONFIGURACOES");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << QString("%1|%2|%3|%4")
                       .arg(q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                            q.Fields(3)->AsString());
        return out;
    };
    EXPECT_EQ(row(), QStringList{"1|||"}); // every database has the row

    {
        // The inner block destroys the form before the row is read and before the next form opens.
        TcadConfigF f;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.Caption(), "Configuração de observações do boleto");
        EXPECT_EQ(f.ActiveControl(), f.DBEdit1);
        // The second line is left untouched, hence the empty part between the two texts in the
        // expected row.
        vcltest::Type(f.DBEdit1, "não receber após o vencimento");
        vcltest::Type(f.DBEdit3, "juros de 1% ao mês");
        vcltest::Press(f.BitBtn1);
    }
    EXPECT_EQ(row(), QStringList{"1|NÃO RECEBER APÓS O VENCIMENTO||JUROS DE 1% AO MÊS"});
    {
        TcadConfigF f;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.DBEdit1->Text(), QString::fromUtf8("NÃO RECEBER APÓS O VENCIMENTO"));
        vcltest::Type(f.DBEdit2, "outra linha");
        // This button discards: "outra linha" must not reach the row.
        vcltest::Press(f.BitBtn2);
    }
    EXPECT_EQ(row(), QStringList{"1|NÃO RECEBER APÓS O VENCIMENTO||JUROS DE 1% AO MÊS"});

    // With no row to edit, saving has to create one, again with code 1.
    st.Exec("DELETE FROM CONFIGURACOES");
    {
        TcadConfigF f;
        vcltest::ShowForm(&f);
        vcltest::Type(f.DBEdit2, "protestar em 5 dias");
        vcltest::Press(f.BitBtn1);
    }
    EXPECT_EQ(row(), QStringList{"1||PROTESTAR EM 5 DIAS|"});
}

QByteArray PngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Customer 1 has a 400 by 300 photo and customer 2 has none, which gives the viewer both of its
// cases.
class TelaCheiaTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_FOTO) VALUES (1, 'ANA', ?)", {PngOf(400, 300)});
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'RUI')");
        clientes = std::make_unique<TQuery>(st.db->Database());
        clientes->SQL.SetText("SELECT COD_CLIENTE, CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = :pCliente");
        source = std::make_unique<TDataSource>(clientes.get());
    }
    // A viewer of the customer's photo, as the customer screens open it.
    TcadTelaCheiaF* ViewerOf(int customer, bool autoClose)
    {
        clientes->Close();
        clientes->ParamByName("pCliente").SetAsInteger(customer);
        clientes->Open();
        auto* f = new TcadTelaCheiaF;
        f->DBImage1->SetDataSource(source.get());
        f->DBImage1->SetDataField("CLI_FOTO");
        f->AutoClose = autoClose;
        return f;
    }

    // Members are destroyed in reverse order: the data source goes before the query it points to,
    // and the query before its database.
    TStation st;
    std::unique_ptr<TQuery> clientes;
    std::unique_ptr<TDataSource> source;
};

TEST_F(TelaCheiaTest, AutoCloseAtOnceWithoutPictureAfterItsTimerWithOne)
{
    QPointer<TcadTelaCheiaF> empty = ViewerOf(2, true);
    empty->Show();
    EXPECT_TRUE(empty->Timer1->Enabled());
    EXPECT_EQ(empty->Timer1->Interval(), 1);
    vcltest::FireTimer(empty->Timer1);
    // The global pointer is cleared at closing, before the object itself is gone.
    EXPECT_EQ(cadTelaCheiaF, nullptr);
    vcltest::ProcessEvents();
    // Qt's processEvents does not carry out deferred deletes, so they are sent explicitly; the
    // QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(empty.isNull()); // freed itself

    QPointer<TcadTelaCheiaF> photo = ViewerOf(1, true);
    photo->Show();
    EXPECT_EQ(photo->Width(), 741);
    // 741 × 300 / 400 = 555.75, which rounds to 556.
    EXPECT_EQ(photo->Height(), 556); // three quarters of the width, rounded
    EXPECT_EQ(photo->Timer1->Interval(), 3000);
    EXPECT_TRUE(photo->isVisible());
    vcltest::FireTimer(photo->Timer1);
    EXPECT_FALSE(photo->Timer1->Enabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(photo.isNull());
}

TEST_F(TelaCheiaTest, KeysCloseAndCopyTakesThePicture)
{
    for (Word key : {VK_ESCAPE, VK_RETURN}) {
        std::unique_ptr<TcadTelaCheiaF> f(ViewerOf(1, false));
        vcltest::ShowForm(f.get());
        EXPECT_FALSE(f->Timer1->Enabled()); // no AutoClose: the timer waits
        f->Copiar1->Click();
        // The copy has the size of the stored picture, not that of the enlarged window.
        EXPECT_EQ(Clipboard()->Picture().size(), QSize(400, 300));
        vcltest::PressKey(f.get(), key);
        EXPECT_FALSE(f->isVisible()) << key;
        EXPECT_EQ(cadTelaCheiaF, f.get()); // kept for its caller to free
    }

    // A picture given to Image1 instead: the designed size stays, the timer gives it 3 seconds.
    std::unique_ptr<TcadTelaCheiaF> f(new TcadTelaCheiaF);
    f->DBImage1->SetVisible(false);
    f->Image1->SetVisible(true);
    QImage wide(800, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    f->Image1->Picture().Assign(wide);
    f->AutoClose = true;
    // Taken before Show, since showing is when a database photo resizes the window.
    const int height = f->Height();
    f->Show();
    EXPECT_EQ(f->Height(), height);
    EXPECT_EQ(f->Timer1->Interval(), 3000);
    f->Copiar1->Click();
    EXPECT_EQ(Clipboard()->Picture().size(), QSize(800, 200));
    // Switched off before closing, so that the form does not free itself while the unique_ptr
    // still owns it.
    f->AutoClose = false;
    f->Close();
}

} // namespace
