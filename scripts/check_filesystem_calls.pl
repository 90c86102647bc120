#!/usr/bin/perl
# The std::filesystem calls that throw (on a folder the user may not search, say) are used only in their
# std::error_code form, and directory iterators step only by increment(ec). Lists each offence; exit 1 then.
# SPDX-License-Identifier: LicenseRef-RO40210
use strict;
use warnings;

my $throwing = join '|', qw(absolute canonical copy copy_file copy_symlink create_directories create_directory
  create_directory_symlink create_hard_link create_symlink current_path equivalent exists file_size
  hard_link_count is_block_file is_character_file is_directory is_empty is_fifo is_other is_regular_file
  is_socket is_symlink last_write_time permissions proximate read_symlink relative remove remove_all rename
  resize_file space status symlink_status temp_directory_path weakly_canonical directory_iterator
  recursive_directory_iterator directory_entry);
my $entry_queries = join '|', qw(exists file_size is_directory is_regular_file is_symlink last_write_time refresh
  status symlink_status);
my $status = 0;

# The text between the parenthesis at $open and its partner.
sub arguments {
    my ($text, $open) = @_;
    my $depth = 0;
    for my $i ($open .. length($text) - 1) {
        my $c = substr $text, $i, 1;
        $depth += $c eq '(' ? 1 : $c eq ')' ? -1 : 0;
        return substr($text, $open + 1, $i - $open - 1) if $depth == 0;
    }
    return '';
}

for my $file (@ARGV) {
    open my $in, '<', $file or die "$file: $!";
    my $text = do { local $/; <$in> };
    my $report = sub {
        print "$file:", 1 + (substr($text, 0, $_[0]) =~ tr/\n//), ": $_[1]\n";
        $status = 1;
    };
    $report->($-[0], 'std::filesystem by another name')
        while $text =~ /using\s+namespace\s+std::filesystem|namespace\s+(?!fs\b)\w+\s*=\s*std::filesystem/g;
    # A call, or a variable made with arguments; the last argument must be the error code.
    while ($text =~ /(?<![\w:])(?:fs|std::filesystem)::($throwing)\b(?:\s+\w+)?\s*\(/g) {
        my ($name, $at, $open) = ($1, $-[0], $+[0] - 1);
        my $args = arguments($text, $open);
        next if $args =~ /(?:^|,)\s*(?:ec|\w+_ec|ignore)\s*$/ || ($name =~ /directory_iterator$/ && $args =~ /^\s*$/);
        $report->($at, "$name without a std::error_code");
    }
    $report->($-[0], 'a range-for over a directory steps with the throwing ++; use For_Each_Entry')
        while $text =~ /:\s*(?:fs|std::filesystem)::(?:recursive_)?directory_iterator\s*[({]/g;
    $report->($-[0], 'a directory entry asked without a std::error_code') while $text =~ /\.(?:$entry_queries)\(\s*\)/g;
}
exit $status;
