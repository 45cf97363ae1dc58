#pragma once
// The queue of text messages for the outside sender, and the counter beside the message.

#include <QDateTime>
#include <QString>

class TDatabase;

namespace cadSMSRules {

// The counter: 160 minus the length, or the excess without a sign once the limit is passed.
struct TContador {
    int Valor = 160;
    bool Excedeu = false; // shown red
};
TContador Contador(const QString& mensagem);

struct TMensagem {
    QString Destinatario, Telefone, Texto;
    int Usuario = 0;
    QDateTime Momento;
};
// Appends the message and returns its code (the database's). Only appends: the queue's rows
// are never read back into a screen.
int Enfileira(TDatabase& db, const TMensagem& m);

} // namespace cadSMSRules
