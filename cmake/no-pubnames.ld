/* Added to the default link script (INSERT), not replacing it: drops the name
   indexes GCC writes beside split debug information. */
SECTIONS
{
  /DISCARD/ : { *(.debug_gnu_pubnames) *(.debug_gnu_pubtypes) }
}
INSERT AFTER .debug_line;
