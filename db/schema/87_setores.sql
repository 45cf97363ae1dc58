-- Account groups that classify payables, receivables and cash movements. Codes below 0 are the
-- system's own groups, which postings use by code; no row need exist for them, so the columns
-- that refer to a group (PARCELAS_PAGAR.COD_SETOR, RECEBER.COD_SETOR) have no foreign key and the
-- register checks them before deleting.

CREATE TABLE SETORES (
    COD_SETOR INTEGER NOT NULL PRIMARY KEY,
    SETOR VARCHAR(60)
);
