-- The phone book: named entries with up to three phone numbers, stored with the mask's "(", ")"
-- and "-". AGENDA_CODIGO is the largest + 1 at every save, so a changed entry takes a new code;
-- nothing refers to it.
CREATE TABLE CAD_AGENDA (
    AGENDA_CODIGO INTEGER NOT NULL PRIMARY KEY,
    AGENDA_NOME VARCHAR(150),
    AGENDA_TELEFONE1 VARCHAR(20),
    AGENDA_TELEFONE2 VARCHAR(20),
    AGENDA_TELEFONE3 VARCHAR(20),
    AGENDA_OBSERVACAO VARCHAR(500)
);
CREATE INDEX IDX_AGENDA_NOME ON CAD_AGENDA (AGENDA_NOME);

-- The monthly IGP-M index: one value per year and month, listed newest first by IGPM_ANOMES
-- (year x 100 + month).
CREATE TABLE CAD_IGPM (
    IGPM_CODIGO INTEGER NOT NULL PRIMARY KEY,
    IGPM_ANO INTEGER,
    IGPM_MES INTEGER,
    IGPM_ANOMES INTEGER,
    IGPM_INDICE DOUBLE PRECISION
);
CREATE DESCENDING INDEX IDX_IGPM_ANOMES ON CAD_IGPM (IGPM_ANOMES);
