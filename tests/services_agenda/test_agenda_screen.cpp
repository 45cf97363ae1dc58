// The agenda screen against the test database: the cover panel and the chooser, the painted day
// grid with its legend, a slot clicked into a new booking or a loaded appointment, F4 and F5 with
// their messages, the partner's appointments looked at only, and "TODOS" refused.

#include "AgendaFixture.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/AgendaU.h"

using namespace agendatest;
namespace R = AgendaRules;

namespace {

QStringList Items(TComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->Items().Count(); ++i) out << c->Items()[i];
    return out;
}

class AgendaScreen : public AgendaTest {
protected:
    // The fields are set before the form is shown, because opening it already uses them: the
    // selected date comes from Now, and the debt button's colour depends on the right passed here.
    // The fixed noon keeps the tests independent of the real date.
    std::unique_ptr<TAgendaF> Make(bool receber = true)
    {
        auto f = std::make_unique<TAgendaF>(nullptr, &db());
        f->UserCode = kRecepcao;
        f->UserLogin = "RECEPCAO";
        f->ReceberRight = receber;
        f->Now = [] { return Hora(kHoje, "12:00"); };
        vcltest::ShowForm(f.get());
        return f;
    }
    // The index is set from code, so the change handler is called explicitly to load the
    // professional as a user's pick would.
    static void Choose(TAgendaF& f, const QString& name)
    {
        f.FlatComboBox2->SetItemIndex(f.FlatComboBox2->Items().IndexOf(name));
        f.FlatComboBox2Change(f.FlatComboBox2);
    }
    // The buttons are counted from 0 and the slots from 1: 08:00 is slot 13 and so h[12]. The time
    // must fall on a quarter hour, since slot 0 would give the index -1.
    static void Click(TAgendaF& f, const char* time) { f.h1Click(f.h[R::PegaLinha(Hora(kHoje, time)) - 1]); }
    // A time that is not offered fails here instead of silently selecting nothing. The assertion
    // leaves only this helper, so the calling test still runs on.
    static void SetEnd(TAgendaF& f, const QString& time)
    {
        const int i = f.FlatComboBox5->Items().IndexOf(time);
        ASSERT_GE(i, 0) << time.toStdString();
        f.FlatComboBox5->SetItemIndex(i);
    }
};

TEST_F(AgendaScreen, OpensCoveredOnTodosAndPaintsTheChosenProfessionalsDay)
{
    AddCustomer(1, "DEVEDOR");
    AddInstalment(1, 1, kHoje.addDays(-2));
    Book({.Start = "08:00", .End = "08:30", .Customer = 1, .Confirmed = true});
    Book({.Start = "09:00", .End = "09:30", .Unavailable = true, .Description = "ALMOÇO"});
    Book({.Start = "10:00", .End = "10:45", .User2 = kGerente, .Description = "RETORNO"});
    Book({.Professional = kBia, .Start = "11:00", .End = "11:30", .Confirmed = true});
    Book({.Start = "01:00", .End = "01:30", .Description = "PLANTÃO"});
    auto f = Make(false);
    EXPECT_EQ(f->width(), 1008);
    EXPECT_EQ(f->height(), 585);
    EXPECT_TRUE(f->pnlSelecione->Visible());
    EXPECT_EQ(f->lblSelecione->Caption(), "Favor selecionar um Profissional!");
    EXPECT_EQ(Items(f->FlatComboBox2), QStringList({"TODOS", "ANA LIMA", "BIA SOUZA"}));
    EXPECT_EQ(f->FlatComboBox2->ItemIndex(), 0);
    EXPECT_EQ(f->DataSelecionada, "10/05/2026");
    EXPECT_TRUE(f->GradeCheia());
    EXPECT_EQ(f->btnConsultarDebito->Color(), TColor(FuncoesU::FlatButtonStateColors(false, false).Color));
    // No professional is chosen yet, so the bookings made above must not show anywhere on the
    // grid.
    for (TButton* b : f->h) EXPECT_EQ(b->Color(), R::kFree);
    // "TODOS": a click reads and unlocks nothing.
    vcltest::ExpectDialog("Favor selecionar um Profissional!");
    // The dialog is announced before the click because it opens and is answered inside the click
    // handler. The same order holds for the other dialogs in these tests.
    Click(*f, "08:00");
    EXPECT_FALSE(f->FlatButton41->Enabled());
    EXPECT_TRUE(f->GradeCheia());

    Choose(*f, "ANA LIMA");
    EXPECT_FALSE(f->pnlSelecione->Visible());
    EXPECT_EQ(f->lblJuntoCom->Caption(), "JUNTO COM BIA SOUZA");
    EXPECT_EQ(f->CodigoParceiro, kBia);
    // The index is four per hour counted from 05:00: 08:00 is 12, 09:00 is 16, 10:00 is 20 and
    // 11:00 is 24. 01:00 comes after midnight at 80, so index 79, 00:45, must still be free.
    EXPECT_EQ(f->h[12]->Color(), R::kConfirmed);
    EXPECT_TRUE(f->deb[12]->Visible());
    EXPECT_EQ(f->h[16]->Color(), R::kUnavailable);
    EXPECT_EQ(f->h[20]->Color(), R::kBooked);
    EXPECT_EQ(f->h[20]->Hint(), "ANA LIMA");
    EXPECT_EQ(f->n[20]->Caption(), "MARIA DA SILVA |  | USUÁRIO:GERENTE | RETORNO");
    EXPECT_EQ(f->h[24]->Color(), R::kPartner);
    EXPECT_EQ(f->h[24]->Hint(), "BIA SOUZA");
    EXPECT_EQ(f->h[80]->Color(), R::kBooked);
    EXPECT_EQ(f->h[79]->Color(), R::kFree);
    EXPECT_EQ(f->HorariosOcupados.first(), "01:00");
    EXPECT_FALSE(vcltest::SavePng(f.get(), "agenda-dia").isEmpty());
    EXPECT_EQ(vcltest::LayoutFaults(f.get()), QStringList{});

    // Back on "TODOS": free colours, the cover stays away.
    Choose(*f, "TODOS");
    EXPECT_FALSE(f->pnlSelecione->Visible());
    EXPECT_EQ(f->lblJuntoCom->Caption(), "");
    EXPECT_EQ(f->h[12]->Color(), R::kFree);
    EXPECT_FALSE(f->deb[12]->Visible());
}

TEST_F(AgendaScreen, ANewBookingAtAFreeSlotIsSavedFromTheKeyboard)
{
    Book({.Start = "10:00", .End = "10:30"});
    auto f = Make();
    EXPECT_EQ(f->btnConsultarDebito->Color(), TColor(FuncoesU::FlatButtonAllowedColor));
    // Two professionals are chosen in turn, so the name and the offered ends checked below must
    // come from the second choice and keep nothing of the first.
    Choose(*f, "BIA SOUZA");
    Choose(*f, "ANA LIMA");
    Click(*f, "08:00");
    EXPECT_FALSE(f->GradeCheia());
    EXPECT_EQ(f->ScrollBox1->Width(), 62);
    EXPECT_TRUE(f->shpMarcador->Visible());
    EXPECT_EQ(f->shpMarcador->Top(), f->h[12]->Top() + 5);
    // The value -1 marks a booking without a row. Saving then inserts, and deleting has nothing to
    // remove from the table.
    EXPECT_EQ(f->CodigoHorario, -1);
    EXPECT_EQ(f->FlatEdit4->Text(), "10/05/2026");
    EXPECT_EQ(f->FlatComboBox4->Text(), "08:00");
    // For a new booking the clicked slot fixes the start, and only the end can be chosen. The
    // offer runs from 08:15 to the booked 10:00, followed by the small hours, and its first entry
    // is preselected.
    EXPECT_FALSE(f->FlatComboBox4->Enabled());
    EXPECT_EQ(Items(f->FlatComboBox5), Times(14, 21) + Times(77, 96));
    EXPECT_EQ(f->FlatComboBox5->Text(), "08:15");
    EXPECT_EQ(f->edtAgendadoPor->Text(), "RECEPCAO");
    EXPECT_EQ(f->edtProfissional->Text(), "ANA LIMA");
    EXPECT_TRUE(f->FlatButton41->Enabled());
    EXPECT_TRUE(f->FlatEdit1->Focused());
    EXPECT_TRUE(f->btnF2->Enabled());

    vcltest::Type(f->FlatEdit2, "maria da silva");
    vcltest::Type(f->FlatMemo1, "limpeza de pele");
    EXPECT_EQ(f->FlatMemo1->Text(), "LIMPEZA DE PELE");
    // 00:15 is offered but compares earlier.
    SetEnd(*f, "00:15");
    vcltest::ExpectDialog("Favor informar o horário corretamente!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    // After a refusal the focus goes to the field that has to be corrected, here the end time.
    EXPECT_TRUE(f->FlatComboBox5->Focused());
    EXPECT_EQ(Rows(), 1);
    // Alt+F4 is left to the window.
    SetEnd(*f, "08:30");
    Word key = VK_F4;
    // The key is passed by reference. That it still holds VK_F4 afterwards shows the handler did
    // not consume it, so the window can close as usual, and no row is written.
    f->FormKeyDown(f.get(), key, {ssAlt});
    EXPECT_EQ(key, VK_F4);
    EXPECT_EQ(Rows(), 1);
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    ASSERT_EQ(Rows(), 2);
    // The panel takes over the code of the new row. The second F4 below depends on this: with -1
    // still in place it would try to insert the same range again.
    EXPECT_NE(f->CodigoHorario, -1);
    EXPECT_EQ(Span(f->CodigoHorario), "08:00-08:30");
    EXPECT_EQ(Value("SELECT HORARIO_NOME || '/' || CAST(HORARIO_DESCRICAO AS VARCHAR(100)) || '/' || USUARIO_CODIGO || "
                    "'/' || HORARIO_CONFIRMOU FROM CAD_HORARIO WHERE HORARIO_CODIGO = ?",
                    {f->CodigoHorario})
                  .toString(),
              QString("MARIA DA SILVA/LIMPEZA DE PELE/%1/N").arg(kRecepcao));
    EXPECT_TRUE(f->GradeCheia());
    EXPECT_EQ(f->h[12]->Color(), R::kBooked);
    EXPECT_EQ(f->h[13]->Color(), R::kBooked);
    // Index 14 is 08:30, the end of the booking, and it stays free for the next one.
    EXPECT_EQ(f->h[14]->Color(), R::kFree);
    // A second save updates the same row.
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(AgendaScreen, ALoadedAppointmentIsCheckedChangedAndDeleted)
{
    const int code =
        Book({.Start = "14:00", .End = "15:00", .Customer = 3, .User2 = kGerente, .Description = "AVALIAÇÃO"});
    Exec("UPDATE CAD_HORARIO SET HORARIO_TELEFONE = '(11)3333-4444', HORARIO_VALOR = 150 WHERE HORARIO_CODIGO = ?",
         {code});
    AddCustomer(3, "MARIA DA SILVA");
    auto f = Make();
    Choose(*f, "ANA LIMA");
    // The click lands in the middle of the appointment. Any slot it covers loads the whole row, so
    // the panel shows the start 14:00 and not the clicked 14:30.
    Click(*f, "14:30");
    EXPECT_EQ(f->CodigoHorario, code);
    EXPECT_EQ(f->CodigoCliente, 3);
    EXPECT_EQ(f->FlatEdit1->Text(), "3");
    EXPECT_EQ(f->FlatEdit3->Text(), "(11)3333-4444");
    EXPECT_EQ(f->FlatEdit5->Text(), "150,00");
    EXPECT_EQ(f->FlatMemo1->Text(), "AVALIAÇÃO");
    EXPECT_EQ(f->FlatComboBox4->Text(), "14:00");
    EXPECT_EQ(f->FlatComboBox5->Text(), "15:00");
    EXPECT_TRUE(f->FlatComboBox4->Enabled());
    // A loaded appointment may be moved, so its start is editable and all 96 times are offered as
    // its end. The save has to catch the ranges that do not fit.
    EXPECT_EQ(f->FlatComboBox5->Items().Count(), 96);
    EXPECT_EQ(f->edtAgendadoPor->Text(), "RECEPCAO");
    EXPECT_EQ(f->edtAlteradoPor->Text(), "GERENTE");
    EXPECT_EQ(f->UsuarioAlterou, kGerente);
    // A missing user is held as -1 in the form, while the appointment already has a description
    // changer.
    EXPECT_EQ(f->UsuarioReagendou, -1);
    EXPECT_EQ(f->HorarioOriginal, "10/05/202614:0015:00");
    // Passing through "Data" keeps the date as it was loaded, so the save sees no rescheduling.
    f->FlatEdit4->SetFocus();
    f->FlatEdit2->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(f->FlatEdit4->Text(), "10/05/2026");
    EXPECT_FALSE(vcltest::SavePng(f.get(), "agenda-painel").isEmpty());
    EXPECT_EQ(vcltest::LayoutFaults(f.get()), QStringList{});

    // "Desmarcou" needs its reason; unticking it clears the reason.
    f->suiCheckBox2->SetChecked(true);
    vcltest::ExpectDialog("Favor informar o motivo do cancelamento!");
    f->FlatButton41->Click();
    EXPECT_TRUE(f->FlatComboBox3->Focused());
    f->FlatComboBox3->SetItemIndex(3);
    // Unticking must reset the list to its first entry, or the reason would remain selected for an
    // appointment that is no longer called off.
    f->suiCheckBox2->SetChecked(false);
    EXPECT_EQ(f->FlatComboBox3->ItemIndex(), 0);
    // A blank description.
    f->FlatMemo1->SetText("   ");
    vcltest::ExpectDialog("Favor informar a descrição!");
    f->FlatButton41->Click();
    EXPECT_TRUE(f->FlatMemo1->Focused());
    // The text is put back exactly as loaded. The description then counts as unchanged, so the
    // later save keeps GERENTE as its changer and records RECEPCAO only as the rescheduler.
    f->FlatMemo1->SetText("AVALIAÇÃO");
    // A date that does not read: the conversion's message, nothing written.
    f->FlatEdit4->SetText("32/05/2026");
    vcltest::ExpectDialog("não é uma data e hora válida");
    f->FlatButton41->Click();
    EXPECT_EQ(Span(code), "14:00-15:00");
    // Moved to another day: off the grid at the repaint.
    f->FlatEdit4->SetText("11/05/2026");
    vcltest::ExpectDialog("Salvo com sucesso!");
    f->FlatButton41->Click();
    EXPECT_EQ(Span(code), "11/05 14:00-15:00");
    EXPECT_EQ(Value("SELECT USUARIO_CODIGO2 || '/' || USUARIO_CODIGO3 FROM CAD_HORARIO").toString(),
              QString("%1/%2").arg(kGerente).arg(kRecepcao));
    // Index 36 is 14:00. The row has left this day's grid, but the panel still holds its code, so
    // F5 below can delete it without another click.
    EXPECT_EQ(f->h[36]->Color(), R::kFree);

    // Deleting: "Não" keeps it, "Sim" deletes it and locks the panel.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrNo);
    vcltest::PressWindowKey(f.get(), VK_F5);
    EXPECT_EQ(Rows(), 1);
    // Two dialogs are announced for one key press, in the order they appear: the question first,
    // then the confirmation.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F5);
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(f->FlatButton41->Enabled());
    EXPECT_FALSE(f->FlatButton42->Enabled());
    EXPECT_EQ(f->FlatEdit2->Text(), "");
    EXPECT_FALSE(f->shpMarcador->Visible());
    const auto& dialogs = vcltest::ShownDialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().Caption, "Informação");
}

TEST_F(AgendaScreen, APartnersAppointmentIsLookedAtOnlyAndTodosStopsTheSave)
{
    Book({.Professional = kBia, .Start = "11:00", .End = "11:30", .Name = "JOANA"});
    auto f = Make();
    Choose(*f, "ANA LIMA");
    Click(*f, "11:15");
    EXPECT_EQ(f->FlatEdit2->Text(), "JOANA");
    EXPECT_EQ(f->edtProfissional->Text(), "BIA SOUZA");
    for (TButton* b : {f->FlatButton41, f->FlatButton42, f->FlatButton6}) EXPECT_FALSE(b->Enabled());
    // Save and delete are disabled for a partner's appointment, and the shortcuts must respect
    // that. No dialog is announced for either key, and the row count below is still one.
    vcltest::PressWindowKey(f.get(), VK_F4);
    vcltest::PressWindowKey(f.get(), VK_F5);

    // "F5 - EXCLUIR" on a slot never saved: cleared, and said to be deleted.
    Click(*f, "12:00");
    EXPECT_TRUE(f->FlatButton42->Enabled());
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    f->FlatButton42->Click();
    // The row left is Bia's. Deleting an unsaved booking only clears the panel.
    EXPECT_EQ(Rows(), 1);

    // A booking started on Ana and saved after switching to "TODOS" is refused.
    Click(*f, "12:00");
    f->FlatMemo1->SetText("CONSULTA");
    Choose(*f, "TODOS");
    vcltest::ExpectDialog("Favor selecionar um Profissional!");
    f->FlatButton41->Click();
    EXPECT_EQ(Rows(), 1);
    // "CANCELAR" gives the grid its full size and keeps the panel.
    f->FlatButton6->Click();
    EXPECT_TRUE(f->GradeCheia());
    EXPECT_EQ(f->FlatMemo1->Text(), "CONSULTA");
}

} // namespace
