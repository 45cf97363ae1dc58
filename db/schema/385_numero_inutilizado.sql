-- A number voided at the authority stays in the table of taken numbers with 'S' here, so the
-- document builder neither proposes nor accepts it afterwards.
ALTER TABLE NFE_NUMERO_USADO ADD INUTILIZADA VARCHAR(1);
